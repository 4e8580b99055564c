// A deck package left by the upload account, as the server takes it in when
// the game announces it: the input is the package before compression, which
// is deflated as the game sends it, checked, and announced so that the
// handler reads, checks and keeps or removes the file; the input itself is
// then checked as a compressed package.
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "Online/Codec/ScoresCodec.h"
#include "Server/ServerHandlers.h"

namespace {

struct Intake {
    ServerConfig config;
    std::unique_ptr<ServerStore> store;
    std::unique_ptr<ServerHandlers> handlers;
    ServerParams announce;
    std::string incoming_file;
    double seconds = 0;

    Intake() {
        vfuzz::Setup();
        config.ftp_incoming = vfuzz::Folder() + "/incoming";
        config.deck_store = vfuzz::Folder() + "/decks";
        config.max_deck_package = 256 * 1024;
        config.max_deck_inflated = 1024 * 1024;
        std::filesystem::create_directories(config.ftp_incoming);
        std::string error;
        store = ServerStoreOpen("sqlite::memory:", &error);
        if (!store) abort();
        ServerClock clock;
        clock.today = [](int* y, int* m, int* d) { *y = 2026, *m = 12, *d = 14; };
        clock.seconds = [this] { return seconds; };
        handlers = std::make_unique<ServerHandlers>(config, store.get(), clock);
        announce = {{"game", "Vellamy"}, {"v", "430"}, {"p", "L"},
                    {"un", ScoresCodecEncodeSignedBytes("Bo")}, {"uid", "77"}};
        incoming_file = config.ftp_incoming + "/20261214_Bo_77.deck";
    }
};

std::string Deflate(const uint8_t* data, size_t size) {
    uLongf n = compressBound(size);
    std::string out(n, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&out[0]), &n, data, size, 1) != Z_OK) abort();
    out.resize(n);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Intake* intake = new Intake;
    Intake& in = *intake;
    in.seconds += 3600;  // past every rate limit's window
    const std::string package = Deflate(data, size);
    const std::string why = ServerCheckDeckPackage(package, in.config.max_deck_package, in.config.max_deck_inflated);
    vfuzz::WriteFile(in.incoming_file, package.data(), package.size());
    const std::string reply = in.handlers->SendDeckEmail(in.announce, "127.0.0.1");
    if ((reply == " Y \n") != why.empty()) abort();  // the handler keeps exactly the sound packages
    std::error_code ec;
    std::filesystem::remove_all(in.config.deck_store, ec);
    ServerCheckDeckPackage(std::string(reinterpret_cast<const char*>(data), size), in.config.max_deck_package,
                           in.config.max_deck_inflated);
    return 0;
}
