// An upload the driver refuses leaves the texture not loaded.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Render/EngTexture.h"
#include "GLTestWindow.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace {

TEST(EngTextureUploadTest, RefusedUploadIsAFailureAndKeepsTheMemoryImage) {
    VTEST_REQUIRE_DISPLAY();
    vtest::GLTestWindow gl(320, 240);
    ASSERT_TRUE(gl.Ok());
    VTEST_REQUIRE_SERVICE(GLEW_VERSION_2_1, "no pixel buffer objects");
    // A bound unpack buffer far too small for the image makes the driver
    // refuse glTexImage2D.
    GLuint pbo = 0;
    glGenBuffers(1, &pbo);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, pbo);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    EngTexture t;
    vtest::LogCapture log;
    int w = 64, h = 64;
    ASSERT_TRUE(t.LoadEmptyTextureToMemory(&w, &h, 1));
    EXPECT_FALSE(t.LoadFromTextureInMemory(nullptr));
    EXPECT_FALSE(t.IsOk());
    EXPECT_TRUE(t.IsTextureLoadedToMemory());
    EXPECT_TRUE(log.Contains("glTexImage2D() error"));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glDeleteBuffers(1, &pbo);
    // Without the obstacle the same memory image uploads.
    EXPECT_TRUE(t.LoadFromTextureInMemory(nullptr));
    EXPECT_TRUE(t.IsOk());
}

}  // namespace
