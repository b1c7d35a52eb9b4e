// The fixed-function OpenGL and GLU of a compatibility-profile context; the
// views draw with them while their host has made its context current.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
