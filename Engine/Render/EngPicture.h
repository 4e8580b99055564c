// Layered animated pictures: textures shown as rectangles inside a main area
// of the 640 x 480 virtual screen, each layer moving, sparkling, rotating,
// throbbing and scrolling. Their description is read from and written to
// ".ttx" files holding one JSON object.
#pragma once
#include "Engine/Render/EngMath.h"

class EngTexture;

struct EngPictureTexture {
    char path[512];
    char file[64];
    EngTexture* texture;  // owned; null while the graphics are not created
};

struct EngPictureLayer {
    char name[32];
    int texture_number;  // -1 for none
    Dimension area;
    char trans_type;  // 0 still, 1 loop, 2 back and forth, 3 eased, 4 sparkle
    float trans_speed, trans_speed_mult;
    Dimension end_area;
    Dimension random_area;
    char rotation_on;
    char rotation_type;
    float rot_start, rot_end, rot_speed, rot_speed_mult;
    char show;
    float alpha_level;
    char blend_type;
    char throb_on;
    float throb_min_level, throb_speed, throb_speed_mult;
    char tc_default;
    TexCoords tc;
    Vector2d tile;
    char tc_move;
    Vector2d tc_speed;
};

struct EngPictureLayerVars {
    float progress;
    signed char direction;
    Dimension current_area;
    float random_x, random_y;
    float angle;
    float rot_progress;
    signed char rot_direction;
    float alpha;
    float throb_phase;
    TexCoords tc;
};

typedef char (*EngPictureTextureFileOverwriteCB)(const char* directory, const char* file, char* out, int out_size);

extern EngPictureTextureFileOverwriteCB ep_texture_file_overwrite_cb;
void EngPicture_SetTextureFileOverwriteCB(EngPictureTextureFileOverwriteCB callback);

class EngPicture {
public:
    EngPicture();
    ~EngPicture();
    EngPicture(const EngPicture&) = delete;
    EngPicture& operator=(const EngPicture&) = delete;

    void Init();
    void Free();
    void Destroy();
    char SetPath(const char* directory);
    const char* GetPath() const { return path_; }
    void SetMainArea(Dimension* area);
    void SetMainArea(float x, float y, float w, float h);
    const Dimension& GetMainArea() const { return main_area_; }
    char HasGraphics() const { return graphics_; }

    char CreateGraphics();
    void DestroyGraphics();
    void Tick();
    void Draw();
    void DrawWithAlpha(float factor);
    void DrawLayer(int index, float factor);

    int GetNumLayers();
    int GetNumTextures();
    EngPictureLayer* GetLayer(int index);
    EngPictureLayerVars* GetLayerVars(int index);
    EngPictureTexture* GetTexture(int index);

    char AddTexture(const char* path, const char* file);
    char RemoveTexture(int index);
    char AddLayer(const char* name);
    char RemoveLayer(int index);
    char MoveLayerUp(int index);
    char MoveLayerDown(int index);
    char ResetTextureCoordinates(int index);

    static void ResetTextureCoordinates(EngPictureLayer* layer, EngPictureLayerVars* vars);
    static void ResetLayerVars(EngPictureLayer* layer, EngPictureLayerVars* vars);
    static void MoveToNextRandomPosition(EngPictureLayer* layer, EngPictureLayerVars* vars);
    static void TickCalcLayerTransArea(EngPictureLayer* layer, EngPictureLayerVars* vars);

    char AllocTexture();
    char AllocLayer();

    char LoadFromFile(const char* directory, const char* name, char addExtension);
    char SaveToFile(const char* directory, const char* name, char addExtension);

    // The screen rectangle of a layer on the virtual screen; 0 when the
    // layer or the main area has no positive size.
    char GetLayerScreenRect(int index, Dimension* out);

private:
    char BuildFullName(const char* directory, const char* name, char addExtension, char* out);
    char CheckLayerIndex(const char* caller, int index, const char* missing);
    char MoveLayer(const char* caller, int index, int by);
    void TickLayer(EngPictureLayer* layer, EngPictureLayerVars* vars, float dt);

    char* path_;
    char graphics_;
    EngPictureTexture* textures_;
    int num_textures_;
    EngPictureLayer* layers_;
    EngPictureLayerVars* layer_vars_;
    int num_layers_;
    Dimension main_area_;
};
