// A player's profile (".usr") and game options (".opt"), read as the player
// list checks a profile and as a player is loaded. The input is the plain
// profile record followed by the plain options (of any size), each written
// encrypted as the game writes them; the input itself is then read as a
// raw profile file, which a damaged profile may delete.
#include <algorithm>
#include <cstring>
#include <string>

#include "Engine/EngFolders.h"
#include "FuzzSupport.h"
#include "Game/UserClass.h"

namespace {

UserClass* User() {
    static UserClass* user = [] {
        vfuzz::Setup();
        vfuzz::InitEncryption();
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        return new UserClass(nullptr, gen_games_table);
    }();
    return user;
}

void WritePlain(const char* name, UserFileType type, const uint8_t* data, size_t size, size_t record) {
    char file[USER_FILE_NAME_SIZE];
    if (!UserGetFileName(file, name, type)) abort();
    std::string plain(record, '\0');
    memcpy(&plain[0], data, std::min(size, record));
    const std::string blob = vfuzz::EncryptedBlock(plain.data(), plain.size());
    vfuzz::WriteFile(file, blob.data(), blob.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UserClass* user = User();
    const char* name = "Fuzz";
    WritePlain(name, USER_FILE_PROFILE, data, size, USER_INFO_SIZE);
    const size_t rest = size > USER_INFO_SIZE ? size - USER_INFO_SIZE : 0;
    WritePlain(name, USER_FILE_GAME_OPTIONS, data + (size - rest), rest, rest > 0 ? rest : 1);
    char autoload = 0;
    user->Load(name, 1, &autoload, 0);
    user->Load(name, 0, nullptr, 0);

    char file[USER_FILE_NAME_SIZE];
    if (!UserGetFileName(file, name, USER_FILE_PROFILE)) abort();
    vfuzz::WriteFile(file, data, size);
    user->Load(name, 0, nullptr, 1);
    return 0;
}
