// Numbered texts of the OpenGL windows and their options page (60600-60699).
#pragma once

enum EGLString : unsigned
{
    eStrGLCells = 60600, // the texture rows of the options page
    eStrGLBoard = 60601,
    eStrGLBlocks = 60602,
    eStrGLFocus = 60603,
    eStrGLBackground = 60604,
    eStrGLPreviewBackground = 60605,
    eStrGLPaper = 60606,
    eStrGLAcross = 60607, // tile counts
    eStrGLDown = 60608,
    eStrGLFile = 60609,
    eStrGLNumberRange = 60610, // message: a whole number from %d to %d
    eStrGLLineBreak = 60611,   // message: a file name with a line break
    eStrGLChooseTexture = 60612,
    eStrGLTextures = 60613, // group titles
    eStrGLLook = 60614,
    eStrGLRelief = 60615,
    eStrGLNoOpenGL = 60616 // message: no OpenGL context
};
