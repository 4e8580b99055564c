// The players' screens' title and logo graphics.
#include "Screens/UsersTitle.h"

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngPicture.h"
#include "Engine/Render/EngTexture.h"
#include "Game/Modules.h"
#include "Game/Splash.h"
#include "Game/ScreenIds.h"

namespace {

// Holds the title and logo graphics that the player screens share, loads them as the current
// module asks, and dresses a title button with them. UsersControlCreateGraphics must run before
// UsersControlSetupTitleButton, which attaches only what is loaded. Creating again skips loaded
// items, so each screen start may call it. After UsersControlDestroyGraphics the same objects are
// filled again, and pointers to them stay valid.
EngTexture* title_texture = nullptr;
EngPicture* title_picture = nullptr;
EngTexture* logo_texture = nullptr;
EngPicture* logo_picture = nullptr;

bool TextureLoaded(EngTexture* t) { return t && t->IsOk(); }

// Does nothing without a file name or when the texture is already loaded. An object that exists
// but is not loaded is reused, not replaced.
void LoadTexture(EngTexture** t, ModulesItem item, char alpha) {
    const char* file = ModulesGetItemFilename(item);
    if (!file || !file[0] || TextureLoaded(*t)) return;
    if (!*t) *t = new EngTexture();
    (*t)->LoadFromFile(file, alpha, alpha ? 2 : 0);
}

void LoadPicture(EngPicture** p, ModulesItem item) {
    const char* file = ModulesGetItemFilename(item);
    // A picture counts as loaded once it has a layer; its graphics are created only if the file
    // could be read.
    if (!file || !file[0] || (*p && (*p)->GetNumLayers() > 0)) return;
    if (!*p) *p = new EngPicture();
    if ((*p)->LoadFromFile(".", file, 0)) (*p)->CreateGraphics();
}

}  // namespace

// Returns 1 even when no module or device is there and nothing was loaded, so the result does not
// tell whether there is a title.
char UsersControlCreateGraphics() {
    const UserModule* m = ModulesGetModule();
    if (!m || !eng_main_device) return 1;
    ModulesSetEngPictureTextureFileOverwriteCB(nullptr);
    // Kind 1 is a texture and kind 2 a picture; with any other kind nothing is loaded for that
    // item.
    if (m->title_kind == 1) LoadTexture(&title_texture, MODULES_ITEM_TITLE, m->title_alpha ? 1 : 0);
    if (m->title_kind == 2) LoadPicture(&title_picture, (ModulesItem)1);
    if (m->logo_kind == 1) LoadTexture(&logo_texture, MODULES_ITEM_LOGO_TEXT, 0);
    if (m->logo_kind == 2) LoadPicture(&logo_picture, MODULES_ITEM_LOGO_TEXT_PICTURE);
    if (m->splash) SplashCreateGraphics();
    return 1;
}

void UsersControlSetupTitleButton(MWinButton* b, char) {
    if (!b) return;
    // If both are loaded, the texture wins over the picture.
    if (TextureLoaded(title_texture))
        b->PictureAttachTextureToButton(title_texture, 1);
    else if (title_picture && title_picture->GetNumLayers() > 0)
        b->PictureAttachPictureToButton(title_picture, 1);
    const UserModule* m = ModulesGetModule();
    if (!m) return;
    // A width or height of 0 leaves the area from the screen's own table, which is 170, 10, 300,
    // 90 on the start screen.
    if (m->title_w > 0 && m->title_h > 0) b->SetArea(Dimension{m->title_x, m->title_y, m->title_w, m->title_h});
    if (!m->title_has_text) return;
    if (m->title_skin[0]) b->SetBackTexButToTexBut(m->title_skin);
    const char* text = ModulesGetItemFilename((ModulesItem)2);
    if (text && text[0]) b->SetText(text);
    if (m->title_text_scale != 0) b->SetTextScale(m->title_text_scale, m->title_text_scale2);
    const ColourRGBA& c = m->title_text_colour;
    // An alpha of 0 means that the module gives no colour, and the control keeps its own.
    if (c.a > 0) b->SetTextColour(c.r, c.g, c.b, c.a);
}

// The objects stay (controls of a shown screen may hold them); their device
// objects and pictures go, and the next creation loads them again.
void UsersControlDestroyGraphics() {
    if (title_texture) title_texture->Destroy();
    if (logo_texture) logo_texture->Destroy();
    for (EngPicture* p : {title_picture, logo_picture})
        if (p) {
            p->DestroyGraphics();
            p->Destroy();
        }
    SplashDestroyGraphics();
}

// Gives 0 without a toolkit or while its screens are off, before the current screen's id is looked
// at.
char UsersInUsersOrCountryScreens(MWin* mwin) {
    if (!mwin || !mwin->AreScreensOn()) return 0;
    const euint id = mwin->GetCurrentScreen();
    return id == SCREEN_USERS || id == SCREEN_USER_LOAD || id == SCREEN_USER_NEW || id == SCREEN_COUNTRY;
}

EngTexture* UsersControlGetTitleTexture() { return title_texture; }
EngPicture* UsersControlGetTitlePicture() { return title_picture; }
EngTexture* UsersControlGetLogoTexture() { return logo_texture; }
EngPicture* UsersControlGetLogoPicture() { return logo_picture; }
