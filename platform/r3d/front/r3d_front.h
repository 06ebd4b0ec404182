// The renderer's front end: every table and rule of r3d.h that needs no GL.
// The entry points (entry_points.cpp, or the recorder's logging ones) hand
// each call to these; a back end (r3d_backend.h) draws what they hold.
#pragma once

#include "builtin_shapes.h"
#include "frame_lights.h"
#include "frame_record.h"
#include "instance_table.h"
#include "light_table.h"
#include "model_files.h"
#include "model_table.h"
#include "notices.h"
#include "render_settings.h"
