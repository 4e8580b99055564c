// The lights of the 3-D scene on OpenGL's fixed-function lights: one
// directional light (system 0), one point light (1) or two point lights (2),
// and the overall ambient light of the light model.
#pragma once
#include "Engine/Render/EngMath.h"

// Declares the parameter records, the shared globals and the functions for scene lighting on
// OpenGL's fixed-function lights. The globals are extern, so all code that includes the header
// works on one light state, not on copies. Each function with a plain name has a twin of the same
// signature ending in _GL, and the _GL set has further functions of its own. An int n picks one of
// the two point lights, while the SetPointInfoAttr functions take just a record, which can be
// filled in and then passed to a SetPointLightAttributesEx function.
struct EngLightsPointInfo {
    float position[4];  // w is 1.0 for a point light
    float diffuse[4];
    float ambient[4];
    float specular[4];
    // OpenGL divides a point light by constant + linear * d + quadratic * d * d, where d is the
    // distance to the vertex. With 1, 0 and 0.25 a vertex at distance 2 gets 1 / (1 + 0 + 1), half
    // the light. The three must not all be 0, as the divisor would be 0.
    float attenuation[3];  // constant, linear, quadratic
    char specular_follows_diffuse;
    char relative_to_camera;
};

struct EngLightsDirectionalInfo {
    // With w at 0 OpenGL reads x, y and z as the direction towards the light, not the way the
    // light travels. It applies no distance attenuation to such a light, so this record needs no
    // factors for it.
    float position[4];  // a direction, w 0.0
    float diffuse[4];
    float ambient[4];
    float specular[4];
    char specular_follows_diffuse;
    char relative_to_camera;
};

extern char elgl_light_system;
extern int elgl_num_point_lights;
// Four floats, the RGBA form OpenGL takes for the light model's ambient colour. OpenGL adds this
// term separately from the ambient part of each enabled light.
extern float elgl_ambient_light[4];
// Two slots, so an index into this array must be 0 or 1.
extern EngLightsPointInfo elgl_point_lights[2];
extern EngLightsDirectionalInfo elgl_directional_light;
extern char elgl_use_local_specular_view_model;

void EngLightsInit();
void EngLightsSetOverallAmbientLightColour(float r, float g, float b);
void EngLightsSetOverallAmbientLightLevel(float level);
void EngLightsUpdateOverallAmbientLight();
void EngLightsSetLightSystem(char system);
void EngLightsSetDirectionalLightSystem();
void EngLightsSetOnePointLightSystem();
void EngLightsSetTwoPointsLightSystem();
char EngLightsGetLightSystem();
void EngLightsSetupLights();
void EngLightsSetupDirectionalLight();
void EngLightsSetupPointLights();
void EngLightsSetDirectionalLightDirection(float x, float y, float z);
void EngLightsSetDirectionalLightDirection(Vector3d* direction);
void EngLightsSetDirectionalLightLevels(float dr, float dg, float db, float ar, float ag, float ab);
void EngLightsSetDirectionalLightColour(float r, float g, float b);
void EngLightsSetDirectionalLightColour(ColourRGB* colour);
void EngLightsLockDirectionalSpecularColourWithMainColour(char lock);
void EngLightsSetDirectionalSpecularColour(float r, float g, float b);
void EngLightsSetDirectionalLightAttributes(float dr, float dg, float db, float ar, float ag, float ab, float sr,
                                            float sg, float sb, float x, float y, float z);
// Colours come as red, green, blue triples in the order diffuse, ambient, specular, without the
// fourth float the records have. No parameter has a default, so the last float must be passed too.
void EngLightsSetPointLightAttributes(int n, float dr, float dg, float db, float ar, float ag, float ab, float sr,
                                      float sg, float sb, float x, float y, float z, float constant, float linear,
                                      float quadratic, float unused);
void EngLightsSetPointLightAttributesEx(int n, EngLightsPointInfo* info);
void EngLightsSetPointLightPos(int n, float x, float y, float z);
void EngLightsSetPointLightPos(int n, Vector3d* position);
void EngLightsSetPointInfoAttrColours(EngLightsPointInfo* info, float dr, float dg, float db, float ar, float ag,
                                      float ab);
void EngLightsSetPointInfoAttrSpecularColours(EngLightsPointInfo* info, float r, float g, float b);
void EngLightsSetPointInfoAttrSpecularColoursSameAsMainColours(EngLightsPointInfo* info, float factor);
void EngLightsSetPointInfoAttrPos(EngLightsPointInfo* info, float x, float y, float z);
void EngLightsSetPointInfoAttrAttenuation(EngLightsPointInfo* info, float constant, float linear, float quadratic);

// The OpenGL twins.
void EngLightsInit_GL();
void EngLightsSetOverallAmbientLightColour_GL(float r, float g, float b);
void EngLightsSetOverallAmbientLightLevel_GL(float level);
void EngLightsUpdateOverallAmbientLight_GL();
void EngLightsSetLightSystem_GL(char system);
void EngLightsSetDirectionalLightSystem_GL();
void EngLightsSetOnePointLightSystem_GL();
void EngLightsSetTwoPointsLightSystem_GL();
char EngLightsGetLightSystem_GL();
void EngLightsSetupLights_GL();
void EngLightsSetupDirectionalLight_GL();
void EngLightsSetupPointLights_GL();
void EngLightsSetDirectionalLightDirection_GL(float x, float y, float z);
void EngLightsSetDirectionalLightDirection_GL(Vector3d* direction);
void EngLightsSetDirectionalLightLevels_GL(float dr, float dg, float db, float ar, float ag, float ab);
void EngLightsSetDirectionalLightColour_GL(float r, float g, float b);
void EngLightsSetDirectionalLightColour_GL(ColourRGB* colour);
void EngLightsLockDirectionalSpecularColourWithMainColour_GL(char lock);
void EngLightsSetDirectionalSpecularColour_GL(float r, float g, float b);
void EngLightsSetDirectionalLightAttributes_GL(float dr, float dg, float db, float ar, float ag, float ab, float sr,
                                               float sg, float sb, float x, float y, float z);
void EngLightsSetPointLightAttributes_GL(int n, float dr, float dg, float db, float ar, float ag, float ab, float sr,
                                         float sg, float sb, float x, float y, float z, float constant, float linear,
                                         float quadratic, float unused);
void EngLightsSetPointLightAttributesEx_GL(int n, EngLightsPointInfo* info);
void EngLightsSetPointLightPos_GL(int n, float x, float y, float z);
void EngLightsSetPointLightPos_GL(int n, Vector3d* position);
void EngLightsSetPointInfoAttrColours_GL(EngLightsPointInfo* info, float dr, float dg, float db, float ar, float ag,
                                         float ab);
void EngLightsSetPointInfoAttrSpecularColours_GL(EngLightsPointInfo* info, float r, float g, float b);
void EngLightsSetPointInfoAttrSpecularColoursSameAsMainColours_GL(EngLightsPointInfo* info, float factor);
void EngLightsSetPointInfoAttrPos_GL(EngLightsPointInfo* info, float x, float y, float z);
void EngLightsSetPointInfoAttrAttenuation_GL(EngLightsPointInfo* info, float constant, float linear,
                                            float quadratic);

char EngLightsCheckDirectionalLightSetup_GL();
char EngLightsCheckPointLightSetup_GL(int n);
void EngLightsGetPointLightAttributes_GL(int n, EngLightsPointInfo* info);
void EngLightsLockPointLightSpecularColourWithMainColour_GL(int n, char lock);
void EngLightsSetPointLightSpecularColour_GL(int n, float r, float g, float b);
void EngLightsSetPointLightRelativeToCamera_GL(int n, char on);
void EngLightsSetDirectionalLightRelativeToCamera_GL(char on);
// The light is an unsigned int, the type behind GLenum, so this header needs no OpenGL include.
// OpenGL transforms a light position by the modelview matrix current when it is set, so the same
// four floats give another place in eye space once that matrix has changed.
void EngLightsDoSetLightPosition_GL(unsigned int light, const float* position, char directional, char relative);
void EngLightsUpdatePointLight_GL(int n);
void EngLightsSetSpecularColourLocalViewpoint_GL(char on);
void EngLightsSetPointInfoAttrDefaults_GL(EngLightsPointInfo* info);
