// Layered pictures: their ".ttx" files read and written, and their layers
// ticked through the animations.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngPicture.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

namespace {

std::string FixtureDir() { return vtest::FixturesDir() + "/picture"; }

// A one-layer file whose layer members are given as JSON text.
std::string OneLayer(const std::string& members, const std::string& main = "") {
    return "{" + main + "\"Textures\":[{\"Path\":\"\",\"Filename\":\"a.png\"},{\"Path\":\"\",\"Filename\":\"b.png\"},"
           "{\"Path\":\"\",\"Filename\":\"c.png\"}],\"Layers\":[{" + members + "}]}";
}

// The members of a layer: the required ones, with `changes` ("Key":value
// texts) replacing a member of the same key or added after them, and the
// keys in `drop` left out.
std::string Members(const std::vector<std::string>& changes, const std::vector<std::string>& drop = {}) {
    std::vector<std::string> members = {"\"Name\":\"L\"", "\"TexNum\":0", "\"Alpha Level\":1",
                                        "\"Alpha Throb On\":0", "\"Alpha Throb Min Level\":0",
                                        "\"Alpha Throb Speed\":0", "\"Alpha Throb Mult\":1"};
    auto key = [](const std::string& m) { return m.substr(0, m.find(':')); };
    for (const std::string& c : changes) {
        bool replaced = false;
        for (std::string& m : members)
            if (key(m) == key(c)) m = c, replaced = true;
        if (!replaced) members.push_back(c);
    }
    std::string out;
    for (const std::string& m : members) {
        bool dropped = false;
        for (const std::string& d : drop) dropped = dropped || key(m) == "\"" + d + "\"";
        if (!dropped) out += (out.empty() ? "" : ",") + m;
    }
    return out;
}

class PictureFile : public ::testing::Test {
protected:
    char LoadText(const std::string& text) {
        vtest::WriteFile(dir_.File("p.ttx"), text);
        return pic_.LoadFromFile(dir_.Path().c_str(), "p.ttx", 0);
    }

    vtest::LogCapture log_;
    vtest::TempDir dir_;
    EngPicture pic_;
};

TEST_F(PictureFile, ReadTickedWrittenAndReadAgainGivesTheSamePicture) {
    eng_main_frames_per_second = 0.1f;
    ASSERT_EQ(pic_.LoadFromFile(FixtureDir().c_str(), "Demo", 1), 1);
    EXPECT_STREQ(pic_.GetPath(), FixtureDir().c_str());
    ASSERT_EQ(pic_.GetNumTextures(), 2);
    ASSERT_EQ(pic_.GetNumLayers(), 3);
    EXPECT_EQ(pic_.GetMainArea().w, 440.0f);
    EXPECT_STREQ(pic_.GetLayer(1)->name, "Glider");
    EXPECT_EQ(pic_.GetLayer(1)->rotation_type, 3);
    EXPECT_FLOAT_EQ(pic_.GetLayer(1)->alpha_level, 0.8f);
    for (int i = 0; i < 50; ++i) pic_.Tick();
    EXPECT_GT(pic_.GetLayerVars(1)->progress, 0.0f);

    ASSERT_EQ(pic_.SaveToFile(dir_.Path().c_str(), "Copy", 1), 1);
    // The description does not change with the animation: the written file
    // is the fixture itself, byte for byte.
    EXPECT_EQ(vtest::ReadFile(dir_.File("Copy.ttx")), vtest::ReadFile(FixtureDir() + "/Demo.ttx"));

    EngPicture again;
    ASSERT_EQ(again.LoadFromFile(dir_.Path().c_str(), "Copy.ttx", 0), 1);
    ASSERT_EQ(again.GetNumLayers(), 3);
    for (int i = 0; i < 3; ++i) {
        EngPictureLayer* a = pic_.GetLayer(i);
        EngPictureLayer* b = again.GetLayer(i);
        EXPECT_STREQ(a->name, b->name);
        EXPECT_EQ(a->texture_number, b->texture_number);
        EXPECT_EQ(a->trans_type, b->trans_type);
        EXPECT_EQ(a->rot_start, b->rot_start);
        EXPECT_EQ(a->throb_min_level, b->throb_min_level);
        EXPECT_EQ(a->tc_speed.x, b->tc_speed.x);
        EXPECT_EQ(a->end_area.x, b->end_area.x);
    }
}

TEST_F(PictureFile, DamagedFilesLeaveAnEmptyPictureAndALoggedError) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"bad JSON", "{\"Main Area\":[0,0,1,1],}", "json::Exception <"},
        {"trailing content", "{} {}", "json::Exception <"},
        {"top level not an object", "[1,2]", "Top level is not an object"},
        {"member given twice", "{\"Layers\":[],\"Layers\":[]}", "given twice"},
        {"member given twice in a layer", OneLayer(Members({}) + ",\"Show\":1,\"Show\":1"), "given twice"},
        {"name of wrong type", OneLayer(Members({"\"Name\":3"})), "type must be string"},
        {"number of wrong type", OneLayer(Members({"\"TexNum\":\"0\""})), "type must be number"},
        {"required member missing", OneLayer(Members({}, {"Alpha Level"})), "Alpha Level"},
        {"layer not an object", "{\"Layers\":[3]}", "json::Exception <"},
        {"texture without file name", "{\"Textures\":[{\"Path\":\"\"}]}", "Filename"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vtest::LogCapture::Lines().clear();
        EXPECT_EQ(LoadText(c.text), 0);
        EXPECT_EQ(pic_.GetNumLayers(), 0);
        EXPECT_EQ(pic_.GetNumTextures(), 0);
        EXPECT_TRUE(vtest::LogCapture::Contains(c.message));
    }
    EXPECT_EQ(pic_.LoadFromFile(dir_.Path().c_str(), "missing", 1), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File does not exist <"));
}

TEST_F(PictureFile, MembersAreConvertedAsTheFilesWant) {
    ASSERT_EQ(LoadText("{}"), 1);
    EXPECT_EQ(pic_.GetMainArea().w, 640.0f);
    EXPECT_EQ(pic_.GetNumLayers(), 0);

    struct Case {
        const char* member;
        int texture, trans_type, throb, show;
        const char* message;
    };
    const Case cases[] = {
        {"\"TexNum\":2.5", 2, 0, 0, 0, nullptr},
        {"\"TexNum\":2.6", -1, 0, 0, 0, nullptr},  // 3 is past the three textures
        {"\"TexNum\":-0.5", 0, 0, 0, 0, nullptr},
        {"\"TexNum\":-2", -1, 0, 0, 0, nullptr},
        {"\"Trans Type\":5", 0, 0, 0, 0, "Invalid trans type 5."},
        {"\"Trans Type\":-1", 0, 0, 0, 0, "Invalid trans type -1."},
        {"\"Trans Type\":3.9", 0, 3, 0, 0, nullptr},
        {"\"Alpha Throb On\":1.9", 0, 0, 1, 0, nullptr},
        {"\"Show\":255", 0, 0, 0, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        vtest::LogCapture::Lines().clear();
        ASSERT_EQ(LoadText(OneLayer(Members({c.member}))), 1);
        EngPictureLayer* l = pic_.GetLayer(0);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->texture_number, c.texture);
        EXPECT_EQ(l->trans_type, c.trans_type);
        EXPECT_EQ(l->throb_on, c.throb);
        EXPECT_EQ(l->show, c.show);
        if (c.message) {
            EXPECT_TRUE(vtest::LogCapture::Contains(c.message));
        }
    }

    vtest::LogCapture::Lines().clear();
    ASSERT_EQ(LoadText(OneLayer(Members({"\"TC Tile\":[3]"}), "\"Main Area\":[1,2,3,4,5],")), 1);
    EXPECT_TRUE(vtest::LogCapture::Contains("Error during parse."));
    EXPECT_EQ(pic_.GetMainArea().h, 4.0f);
    EXPECT_EQ(pic_.GetLayer(0)->tile.x, 3.0f);
    EXPECT_EQ(pic_.GetLayer(0)->tile.y, 0.0f);
    EXPECT_EQ(pic_.GetLayer(0)->show, 0);  // missing: hidden, and logged
    EXPECT_TRUE(vtest::LogCapture::Contains("Show"));
    EXPECT_EQ(pic_.GetLayer(0)->area.w, 1.0f);
}

TEST_F(PictureFile, NumbersBeyondTheFloatRangeAreClampedAndSaveAsNumbers) {
    ASSERT_EQ(LoadText(OneLayer(Members({"\"Alpha Level\":3e38", "\"Alpha Throb Speed\":-1e39",
                                         "\"RotValues\":[1e300,0,0,1]", "\"TC Tile\":[1e40,2]"}),
                                "\"Main Area\":[0,0,1e39,480],")),
              1);
    EngPictureLayer* l = pic_.GetLayer(0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->alpha_level, 3e38f);
    EXPECT_EQ(l->throb_speed, -FLT_MAX);
    EXPECT_EQ(l->rot_start, FLT_MAX);
    EXPECT_EQ(l->tile.x, FLT_MAX);
    EXPECT_EQ(pic_.GetMainArea().w, FLT_MAX);
    ASSERT_EQ(pic_.SaveToFile(dir_.Path().c_str(), "big.ttx", 0), 1);
    std::string text = vtest::ReadFile(dir_.File("big.ttx"));
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    EngPicture again;
    ASSERT_EQ(again.LoadFromFile(dir_.Path().c_str(), "big.ttx", 0), 1);
    EXPECT_EQ(again.GetLayer(0)->throb_speed, -FLT_MAX);
}

TEST_F(PictureFile, LatinOneTextsTravelAsUtf8) {
    ASSERT_EQ(pic_.AddLayer("Caf\xe9 cr\xe8me"), 1);
    ASSERT_EQ(pic_.SaveToFile(dir_.Path().c_str(), "names.ttx", 0), 1);
    std::string text = vtest::ReadFile(dir_.File("names.ttx"));
    EXPECT_NE(text.find("\"Caf\xc3\xa9 cr\xc3\xa8me\""), std::string::npos);
    EngPicture again;
    ASSERT_EQ(again.LoadFromFile(dir_.Path().c_str(), "names.ttx", 0), 1);
    EXPECT_STREQ(again.GetLayer(0)->name, "Caf\xe9 cr\xe8me");

    // A file written in Latin-1 by an older tool is read as well.
    ASSERT_EQ(LoadText(OneLayer(Members({"\"Name\":\"Gr\xfcn\""}))), 1);
    EXPECT_STREQ(pic_.GetLayer(0)->name, "Gr\xfcn");
}

TEST_F(PictureFile, WriterLayout) {
    pic_.SetMainArea(0, 0.5f, 1.2345678f, 123456789.0f);
    ASSERT_EQ(pic_.SaveToFile(dir_.Path().c_str(), "layout", 1), 1);
    EXPECT_EQ(vtest::ReadFile(dir_.File("layout.ttx")),
              "{\n\t\"Main Area\" : [\n\t\t0,\n\t\t0.5,\n\t\t1.234568,\n\t\t123456792\n\t],\n"
              "\t\"Textures\" : [],\n\t\"Layers\" : []\n}");
}

// ---------------------------------------------------------------------------
// Animation

class PictureTick : public ::testing::Test {
protected:
    void SetUp() override {
        eng_main_frames_per_second = 1.0f;
        ASSERT_EQ(pic_.AddLayer("A"), 1);
        l_ = pic_.GetLayer(0);
        v_ = pic_.GetLayerVars(0);
    }
    EngPicture pic_;
    EngPictureLayer* l_ = nullptr;
    EngPictureLayerVars* v_ = nullptr;
};

TEST_F(PictureTick, TranslationLoopsAndTurnsBack) {
    l_->trans_speed = 0.3f;
    l_->trans_speed_mult = 1;
    l_->end_area = {1, 1, 1, 1};
    struct Case {
        int type;
        float start;
        float expected[4];
    };
    const Case cases[] = {
        {1, 0.0f, {0.3f, 0.6f, 0.9f, 0.2f}},
        {2, 0.9f, {1.0f, 0.7f, 0.4f, 0.1f}},
    };
    for (const Case& c : cases) {
        l_->trans_type = static_cast<char>(c.type);
        v_->progress = c.start;
        v_->direction = 1;
        for (float e : c.expected) {
            pic_.Tick();
            EXPECT_NEAR(v_->progress, e, 1e-5) << "type " << c.type;
            EXPECT_NEAR(v_->current_area.x, e, 1e-5);
        }
    }
    // Eased: the area follows (1 - cos(pi p)) / 2.
    l_->trans_type = 3;
    l_->trans_speed = 0;
    v_->progress = 0.25f;
    pic_.Tick();
    EXPECT_NEAR(v_->current_area.x, (1 - std::cos(3.14159265f / 4)) / 2, 1e-5);
}

TEST_F(PictureTick, RotationThrobAndScroll) {
    l_->rotation_on = 1;
    l_->rot_speed = 2;
    l_->rot_speed_mult = 1;
    l_->rotation_type = 2;
    v_->angle = 359;
    pic_.Tick();
    EXPECT_NEAR(v_->angle, 1.0f, 1e-4);

    l_->rotation_type = 1;
    l_->rot_start = 0, l_->rot_end = 90, l_->rot_speed = 50;
    v_->angle = 60;
    pic_.Tick();
    EXPECT_EQ(v_->angle, 0.0f);

    // Throb: a cycle of pi / speed seconds between the minimum and the level.
    l_->rotation_on = 0;
    l_->throb_on = 1;
    l_->throb_min_level = 0.2f;
    l_->alpha_level = 1;
    l_->throb_speed = 3.14159265f / 2;  // half a cycle per tick
    pic_.Tick();
    EXPECT_NEAR(v_->alpha, 1.0f, 1e-4);
    pic_.Tick();
    EXPECT_NEAR(v_->alpha, 0.2f, 1e-4);

    // Tiled scroll wraps the near coordinate.
    l_->throb_on = 0;
    l_->tc_move = 1;
    l_->tile = {2, 1};
    l_->tc_speed = {0.05f, 0};
    v_->tc.lu = 0.95f;
    pic_.Tick();
    EXPECT_NEAR(v_->tc.lu, 0.05f, 1e-5);
    EXPECT_NEAR(v_->tc.ru, 2.05f, 1e-5);
    EXPECT_EQ(v_->tc.tv, 0.0f);
}

TEST_F(PictureTick, PlacementAndEditing) {
    pic_.SetMainArea(100, 50, 200, 100);
    l_->area = {0.5f, 0.5f, 0.25f, 0.5f};
    Dimension d;
    ASSERT_EQ(pic_.GetLayerScreenRect(0, &d), 1);
    EXPECT_EQ(d.x, 200.0f);
    EXPECT_EQ(d.y, 100.0f);
    EXPECT_EQ(d.w, 50.0f);
    EXPECT_EQ(d.h, 50.0f);
    l_->area.w = 0;
    EXPECT_EQ(pic_.GetLayerScreenRect(0, &d), 0);

    vtest::TempDir dir;
    for (const char* f : {"a.png", "b.png", "c.png"}) vtest::WriteFile(dir.File(f), "x");
    for (const char* f : {"a.png", "b.png", "c.png"}) ASSERT_EQ(pic_.AddTexture(dir.Path().c_str(), f), 1);
    EXPECT_EQ(pic_.AddTexture(dir.Path().c_str(), "none.png"), 0);
    ASSERT_EQ(pic_.AddLayer(nullptr), 1);
    ASSERT_EQ(pic_.AddLayer(""), 1);
    EXPECT_STREQ(pic_.GetLayer(2)->name, "Layer 2");
    for (int i = 0; i < 3; ++i) pic_.GetLayer(i)->texture_number = i;
    ASSERT_EQ(pic_.RemoveTexture(1), 1);
    EXPECT_EQ(pic_.GetLayer(0)->texture_number, 0);
    EXPECT_EQ(pic_.GetLayer(1)->texture_number, -1);
    EXPECT_EQ(pic_.GetLayer(2)->texture_number, 1);
    EXPECT_STREQ(pic_.GetTexture(1)->file, "c.png");

    EXPECT_EQ(pic_.MoveLayerUp(0), 0);
    EXPECT_EQ(pic_.MoveLayerDown(2), 0);
    ASSERT_EQ(pic_.MoveLayerDown(0), 1);
    EXPECT_STREQ(pic_.GetLayer(1)->name, "A");
    ASSERT_EQ(pic_.RemoveLayer(1), 1);
    EXPECT_EQ(pic_.GetNumLayers(), 2);
    EXPECT_EQ(pic_.GetLayer(5), nullptr);
}

char EmptyRedirect(const char*, const char*, char*, int) { return 1; }

TEST_F(PictureFile, GraphicsAreMadeOnlyForShownLayers) {
    for (const char* f : {"a.png", "b.png"}) vtest::WriteFile(dir_.File(f), "x");
    ASSERT_EQ(pic_.AddTexture(dir_.Path().c_str(), "a.png"), 1);
    ASSERT_EQ(pic_.AddTexture(dir_.Path().c_str(), "b.png"), 1);
    ASSERT_EQ(pic_.AddLayer("hidden"), 1);
    pic_.GetLayer(0)->texture_number = 0;
    pic_.GetLayer(0)->show = 0;
    // Nothing shown needs a texture: nothing is loaded and all is well.
    EXPECT_EQ(pic_.CreateGraphics(), 1);
    EXPECT_EQ(pic_.GetTexture(0)->texture, nullptr);
    pic_.DestroyGraphics();

    pic_.GetLayer(0)->show = 1;
    EngPicture_SetTextureFileOverwriteCB(EmptyRedirect);
    EXPECT_EQ(pic_.CreateGraphics(), 0);
    EngPicture_SetTextureFileOverwriteCB(nullptr);
    EXPECT_TRUE(vtest::LogCapture::Contains("No file returned for <a.png>"));
    EXPECT_EQ(pic_.HasGraphics(), 1);
    pic_.DestroyGraphics();

    std::remove(dir_.File("a.png").c_str());
    EXPECT_EQ(pic_.CreateGraphics(), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("File does not exist: <" + dir_.File("a.png") + ">"));
    pic_.DestroyGraphics();
}

}  // namespace
