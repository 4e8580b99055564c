// The path and query of a submission as the game sends it: the entry's
// record, enciphered with the score key, as digits.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Engine/EngCodec.h"
#include "Online/Codec/ScoresCodec.h"

inline std::string ScoreSubmitPath(const ScoresScore& e, const char* key, EngUInt32 set = 625079,
                                   EngUInt32 version = 600, char platform = 'L')
{
    char record[200];
    EXPECT_EQ(182, ScoresCodecWriteSubmitRecord(&e, version, set, 1, record));
    EXPECT_TRUE(EngEncryptionEncryptDataUsingBlowfishEncryption(key, record, 182));
    char digits[600];
    ScoresCodecEncodeDigits(reinterpret_cast<unsigned char*>(record), 182, digits);
    return std::string("/cgi-bin/common/scores/ScoresAdd.cgi?hs=") + platform + digits;
}
