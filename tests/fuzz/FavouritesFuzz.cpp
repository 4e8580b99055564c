// A player's favourite games (".fav", plain), read as a player is loaded:
// beside a sound profile of the player, the input is the favourites file.
#include <cstring>
#include <string>

#include "Engine/EngFolders.h"
#include "FuzzSupport.h"
#include "Game/UserClass.h"

namespace {

const char* const kName = "Fuzz";

// A player with the default options, its profile written as the game
// writes it; the options file is left out (defaults).
UserClass* User() {
    static UserClass* user = [] {
        vfuzz::Setup();
        vfuzz::InitEncryption();
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        UserClass* u = new UserClass(nullptr, gen_games_table);
        u->SetDefaultOptions();
        u->info.version = USER_VERSION;
        snprintf(u->info.name, sizeof(u->info.name), "%s", kName);
        static EngUInt8 bytes[USER_INFO_SIZE];
        UserInfoToBytes(u->info, bytes);
        char file[USER_FILE_NAME_SIZE];
        if (!UserGetFileName(file, kName, USER_FILE_PROFILE)) abort();
        const std::string blob = vfuzz::EncryptedBlock(bytes, sizeof(bytes));
        vfuzz::WriteFile(file, blob.data(), blob.size());
        return u;
    }();
    return user;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UserClass* user = User();
    char file[USER_FILE_NAME_SIZE];
    if (!UserGetFileName(file, kName, USER_FILE_FAVOURITES)) abort();
    vfuzz::WriteFile(file, data, size);
    if (!user->Load(kName, 0, nullptr, 0)) abort();  // the profile is sound
    const UserFavourites& f = user->favourites;
    if (f.count < 0 || f.count > USER_MAX_FAVOURITES) abort();
    for (int i = 0; i < f.count; i++)
        if (strnlen(f.codes[i], USER_FAVOURITE_SIZE) >= USER_FAVOURITE_SIZE) abort();
    return 0;
}
