// The players' screens' shared graphics: the title picture on the "SolTextPic"
// controls of the players' screens and the main menu, and the maker's logo,
// both named by the module's file-name callback (Modules.h). The main menu's
// graphics call these too.
#pragma once

class EngPicture;
class EngTexture;
class MWin;
class MWinButton;

// Loads what the module asks for and is not loaded yet; always 1.
char UsersControlCreateGraphics();
// Shows the title on the control (nothing for null) with the module's place
// and text style.
void UsersControlSetupTitleButton(MWinButton* button, char unused);
void UsersControlDestroyGraphics();
// 1 while the current screen is one of the players' screens or the country screen.
char UsersInUsersOrCountryScreens(MWin* mwin);

EngTexture* UsersControlGetTitleTexture();
EngPicture* UsersControlGetTitlePicture();
EngTexture* UsersControlGetLogoTexture();
EngPicture* UsersControlGetLogoPicture();
