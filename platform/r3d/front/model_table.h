// Model ids: the front end hands them out and keeps which are live; the back
// end loads the file and keeps whatever drawing the model takes.
#pragma once

#include <set>

#include "r3d.h"

namespace r3d {

// Ids of the models loaded and not unloaded; 0 (the empty model) never is.
extern std::set<unsigned int> LiveModels;

bool IsLiveModel(unsigned int id);
// A new id, never reused, when the back end loads the file; else id 0,
// with no parse at all for what is no file or failed before unchanged
// (model_files.h).
R3D_Model LoadModel(const char* path);
// Unknown ids are ignored.
void UnloadModel(R3D_Model model);

// Unloads every model, forgets failed files and restarts the ids
// (ResetFrontEnd).
void ForgetModels();

}  // namespace r3d
