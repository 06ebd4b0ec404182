// Sound: a humming orb circles the courtyard and is heard where it is, music
// loops under the scene, and Space clicks.
//   the orb     a voice placed in the scene (PlaySoundAt), moved with the orb
//               every tick (SetVoicePosition) and started again when it ends:
//               louder as it comes near the camera, left or right as it passes
//   the music   one looping stream (PlayMusic), quieter than the effects
//   Space       a click (PlaySound), a voice of its own each press, so quick
//               presses overlap instead of cutting each other off
//   M           music off or on again
// The sounds are the project's own (tools/make_sounds), in sounds/ of the
// examples' assets. Without a sound card everything runs and nothing is heard.
#include <cmath>
#include <string>
#include <vector>

#include "Game.h"

namespace {

float Clock = 0.0f;
int Hum = 0;  // the orb's voice; 0 before the first play
int Clicks = 0;
bool MusicOn = true;

// Around the yard's centre, six units out, once every eight seconds.
std::vector<float> OrbPosition() {
    const float angle = Clock * 2.0f * 3.14159265f / 8.0f;
    return {6.0f * std::sin(angle), 1.5f, 6.0f * std::cos(angle)};
}

}  // namespace

GAME_EXPORT void init() {
    Game::LoadModel("yard", "base.fbx", 1);
    Game::Model yard("yard");
    yard.SetScale({1, 1, 1});
    yard.SetColor(-1);
    Game::Light sun("Global");
    sun.SetDirection({-0.5f, -2.0f, 1.0f});
    sun.SetEnergy(3.0f);
    sun.SetState(true);

    Game::LoadModel("orb", "cube.obj", 1);
    Game::Model orb("orb");
    orb.SetName("orb");
    orb.SetScale({1.2f, 1.2f, 1.2f});
    orb.SetColor(Game::PackColor(255, 220, 40));

    Game::SetCameraPosition({0.0f, 5.0f, -12.0f});
    Game::SetCameraLookDirection({0.0f, -0.35f, 1.0f});

    Game::LoadSound("hum", "sounds/hum.wav");
    Game::LoadSound("click", "sounds/click.wav");
    Game::SetMusicVolume(0.4f);
    Game::PlayMusic("sounds/loop.ogg");
}

GAME_EXPORT void tick() {
    Clock += Game::DeltaTime();

    const std::vector<float> at = OrbPosition();
    Game::Model orb = Game::Root.GetChild<Game::Model>("orb");
    orb.MoveTo(at);
    orb.RotateTo({0.0f, Clock, 0.0f});
    // The hum lasts two seconds: it starts again where the orb is when it ends.
    if (Game::IsVoicePlaying(Hum))
        Game::SetVoicePosition(Hum, at);
    else
        Hum = Game::PlaySoundAt("hum", at);

    if (Game::IsKeyPressed(Game::Key::Space)) {
        Game::PlaySound("click", 1.0f, 0.9f + 0.05f * static_cast<float>(Clicks % 5));
        ++Clicks;
    }
    if (Game::IsKeyPressed(Game::Key::M)) {
        MusicOn = !MusicOn;
        if (MusicOn)
            Game::PlayMusic("sounds/loop.ogg");
        else
            Game::StopMusic();
    }

    const int White = Game::PackColor(255, 255, 255);
    Game::DrawRectangle({16, 740, 520, 44}, Game::PackColor(0, 0, 0, 140));
    Game::DrawText("Space: click (" + std::to_string(Clicks) + ")   M: music " + (MusicOn ? "on" : "off"),
                   {28, 750}, 24, White);
}
