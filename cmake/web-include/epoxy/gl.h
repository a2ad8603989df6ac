#pragma once
// In the browser the GL entry points are WebGL 2's, which is OpenGL ES 3.0; the renderer's
// include of its native loader resolves here, so its code is the same on both.
#include <GLES3/gl3.h>
