// kept for the windows until they move over: the session lives in the editing
// layer now (edit/session.h). This folder is on the include path of melox_edit
// only so that the windows' `#include "core/session.h"` still finds it; once
// src/ui includes edit/session.h, delete the folder and its line in
// src/edit/CMakeLists.txt.
#pragma once

#include "edit/session.h"  // IWYU pragma: export
