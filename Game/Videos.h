// The recorded games offered as videos: the ".rec" files of one recordings
// folder (tutorials or samples) whose solitaire is in the full games list,
// sorted by name.
#pragma once
#include <vector>

#include "Game/AnimPlayer.h"

class Game;

class Videos {
public:
    explicit Videos(Game* game);

    // Refills the list from the folder of that kind; 1 when it holds entries.
    char UpdateList(AnimPlayerDirType type, char);
    // Refills the list from a folder (the recordings of that kind).
    char DoUpdateList(const char* folder, AnimPlayerDirType type);
    int GetNumVideos() const { return (int)list.size(); }
    const VideoFileInfo* GetVideoInfo(int n) const;
    void Exit() { list.clear(); }

private:
    char AddFile(const char* file_name, AnimPlayerDirType type);

    Game* game;
    std::vector<VideoFileInfo> list;
};

// The solitaire's file stem a recording's file name stands for: its letters
// and digits before ".rec", with the old names mapped to the new ones.
void VideosGameStemFromFileName(const char* file_name, char* out, int size);
