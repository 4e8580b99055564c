// Screen dimming: a black, partly transparent quad over the whole viewport,
// drawn once with an opacity or every frame from a stored standing level.
#pragma once

extern float eng_gl_dim_level;  // 1.0 = no darkening, 0.0 = black
extern char eng_gl_dim_on;

char EngDimSetLevel(float level);
float EngDimGetLevel();
char EngDimTurnOff();
char EngDimIsOn();
char EngDimDo();
char EngDimDarkenScreen(float opacity);
char EngDimDeleteGraphics();

char EngDimSetLevel_GL(float level);
float EngDimGetLevel_GL();
char EngDimTurnOff_GL();
char EngDimIsOn_GL();
char EngDimDo_GL();
char EngDimDarkenScreen_GL(float opacity);
char EngDimDeleteGraphics_GL();
