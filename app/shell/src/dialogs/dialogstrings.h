// Texts of the generation and option dialogs that have no number of their
// own elsewhere.
#pragma once

enum EDialogString : unsigned
{
    eStrStatType = 60330,
    eStrStatSize = 60331,
    eStrStatWords = 60332,
    eStrStatSearchWord = 60333,
    eStrStatCorrect = 60334,
    eStrStatWrong = 60335,
    eStrStatHelps = 60336,
    eStrFontPage = 60340,
    eStrViewFont = 60341,   // the flat view's font
    eStrLabelFont = 60342,  // the lettering font
    eStrViewColor1 = 60343, // colour of the flat view's font (focus cell)
    eStrGlColor6 = 60344,   // colour of the lettering (focus cell of the OpenGL views)
    eStrViewColor2 = 60345, // focus word of the flat view
    eStrGlColor1 = 60346,   // focus word of the OpenGL views
    eStrQuality = 60347,    // caption of the quality group
    eStrQuality0 = 60348,
    eStrQuality1 = 60349,
    eStrQuality2 = 60350,
    eStrFaceName = 60351,
    eStrExtPage = 60360,
    eStrGlColor2 = 60361,
    eStrGlColor3 = 60362,
    eStrGlColor5 = 60363,
    eStrGlColor4 = 60364,
    eStrGlFlag = 60365,
    eStrGlColor7 = 60366,
    eStrGlColor8 = 60367,
    eStrUseTransparency = 60368,
    eStrTransparencyColor = 60369,
    eStrGlValue1 = 60370,
    eStrGlValue3 = 60371,
    eStrGlValue2 = 60372,
    eStrAutoRotate = 60380,
    eStrPreviewLight = 60381,
    eStrPlainBackground = 60382,
    eStrPreviewShows = 60383
};
