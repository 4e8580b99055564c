// The friends file (".fbl", "KEY: value" lines) as the friends screens load
// it, and the list it gives as they walk it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "Online/Facebook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One object serves every input, so each load starts from whatever state the last input left.
    static Facebook* facebook = [] {
        vfuzz::Setup();
        return new Facebook("VMYF", nullptr, 0);
    }();
    const std::string path = vfuzz::WriteInput(data, size, "friends.fbl");
    if (!facebook->LoadUserAndFriendsFromFile(path.c_str(), 1)) return 0;
    const int n = facebook->GetNumFriends();
    if (n < 0 || n > FB_MAX_FRIENDS) abort();
    for (int i = 0; i < n; i++) {
        FbFriend* f = facebook->GetFriend(i);
        // A name may have up to 64 characters and an id up to 20, terminators not counted.
        if (!f || !f->id || !f->name || strlen(f->name) > 64 || strlen(f->id) > 20) abort();
        // The answer isn't compared with i, so a file that repeats an id doesn't fail here.
        facebook->GetFriendNumFromID(f->id);
    }
    const int connected = facebook->GetNumConnectedFriends();
    for (int i = 0; i < connected; i++) facebook->GetConnectedFriend(i);
    const int after = facebook->GetNumConnectedFriendsAfterUser();
    for (int i = 0; i < after; i++) facebook->GetConnectedFriendAfterUser(i);
    facebook->HaveAnyFriendsConnectedAfterUser();
    // Written under a second name, so the input file stays as it was given.
    facebook->SaveUserAndFriendsToFile((vfuzz::Folder() + "/again.fbl").c_str(), 0);
    return 0;
}
