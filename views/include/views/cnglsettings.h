// The OpenGL views keep the answers of their hosts' settings operations and
// read them anew only when told: on attach, on SourceDataChanged, and
// through CNGLSettingsChanged.
#pragma once

#include "views/cnviewtypes.h"

// A host's settings changed without a notification of its views (a show
// toggle changes every OpenGL view's picture): every OpenGL view reads them
// anew before its next frame. Textures and glyph lists stay; a change that
// needs them made anew goes through SourceDataChanged.
VIEWS_API void CNGLSettingsChanged();
