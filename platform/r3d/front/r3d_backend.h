// What a back end gives the front end. Every renderer defines each of these
// once: the GL renderer (platform/r3d/gl), the recording stand-in
// (tests/support) and the no-work stand-in (bench/). The front end calls
// them at the moments named; it has applied its own rules by then.
#pragma once

#include <vector>

#include "instance_table.h"
#include "r3d.h"

namespace r3d::backend {

// R3D_Init, with Frame's resolution set: false when the back end cannot run
// (R3D_End then draws nothing).
bool Init();
// What a back end drew of a frame, for the front end to settle its own
// state by: the lights whose shadow maps it drew.
struct FrameReport {
    std::vector<R3D_Light> mapsDrawn;
};
// R3D_End of an initialised renderer: draws Frame (camera, draw list and
// the lights chosen for it). Reads the front end's tables without changing
// them and reports what it drew.
FrameReport RenderFrame();

// R3D_LoadModel: loads the file as model `id`; false when nothing could be
// loaded (the back end has said why).
bool LoadModel(unsigned int id, const char* path);
// R3D_UnloadModel of a live model.
void UnloadModel(unsigned int id);

// R3D_LoadInstanceBuffer, and R3D_MapInstances of an optional attribute the
// buffer gains: makes the back end's copies of the held attributes it has
// none of yet (handle 0) and names them in `data.handles`.
void CreateInstanceStorage(InstanceBufferData& data);
// R3D_UnloadInstanceBuffer of a live buffer.
void ReleaseInstanceStorage(InstanceBufferData& data);

// The light's shadow map is no longer wanted: its shadows were switched off
// or the light is being destroyed.
void ReleaseShadowMap(R3D_Light id);

}  // namespace r3d::backend
