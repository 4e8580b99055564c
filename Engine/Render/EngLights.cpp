// Lights: directional and point lights over OpenGL's fixed-function lights.
#include "Engine/Render/EngLights.h"

#include <GL/glew.h>

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

// Keeps the current light settings in global records and copies them to OpenGL's lights 0 and 1. A
// light system chooses between one directional light (0) and one or two point lights (1, 2); light
// 0 serves the directional light and the first point light in turn. A setter checks that the
// system fits, changes the record and sends the changed values, while choosing a system sends its
// records afresh. Records also change while no context exists, and EngLightsSetupLights_GL sends
// them once there is one. The functions at the end pass calls on only when the main device is
// OpenGL.
char elgl_light_system = 0;
// EngLightsSetLightSystem_GL sets this to the number of the system, so it is 0 for the directional
// light, and the loops over the point lights rely on it.
int elgl_num_point_lights = 0;
// Red, green, blue and alpha of the light that reaches everything regardless of the lamps. It
// belongs to no light system and stays as it is when the system changes.
float elgl_ambient_light[4] = {0.2f, 0.2f, 0.2f, 1.0f};
// Index n belongs to GL_LIGHT0 + n. Both records stay in memory while another system is active, so
// switching back brings the earlier point lights back.
EngLightsPointInfo elgl_point_lights[2];
EngLightsDirectionalInfo elgl_directional_light;
// Kept here so that EngLightsSetSpecularColourLocalViewpoint_GL can send the setting again without
// being told its value.
char elgl_use_local_specular_view_model = 0;

namespace {

// Diffuse and specular colours are brightened on their way to OpenGL.
const float kBright = 1.3f;

bool LightsIsGL() { return eng_main_device_type == 1; }

// Leaves the fourth component alone, so a colour keeps the alpha it already had. Source and target
// may be the same array, because the three values are passed by copy before the first one is
// written.
void SetRGB(float* c, float r, float g, float b, float factor) {
    c[0] = r * factor;
    c[1] = g * factor;
    c[2] = b * factor;
}

void Set4(float* c, float r, float g, float b, float a) {
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

// OpenGL is reached only while a context exists.
void Light(GLenum light, GLenum pname, const float* values) {
    // The quad batch is flushed before the light state changes, so that what it still holds goes
    // out under the old state. Light, LightF and Enable all keep this order.
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) glLightfv(light, pname, values);
}

void LightF(GLenum light, GLenum pname, float value) {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) glLightf(light, pname, value);
}

void Enable(GLenum cap, bool on) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

// While the specular colour follows the diffuse one, the diffuse array is sent in its place and
// the stored specular colour is not overwritten. Clearing the flag and sending again therefore
// brings the stored colour back.
void SendDirectionalSpecular() {
    EngLightsDirectionalInfo& d = elgl_directional_light;
    Light(GL_LIGHT0, GL_SPECULAR, d.specular_follows_diffuse ? d.diffuse : d.specular);
}

// The point lights' counterpart, with a flag of its own for each light. n must be 0 or 1, which
// the callers check.
void SendPointSpecular(int n) {
    EngLightsPointInfo& p = elgl_point_lights[n];
    Light(GL_LIGHT0 + n, GL_SPECULAR, p.specular_follows_diffuse ? p.diffuse : p.specular);
}

void PositionDirectional() {
    EngLightsDoSetLightPosition_GL(GL_LIGHT0, elgl_directional_light.position, 1,
                                   elgl_directional_light.relative_to_camera);
}

}  // namespace

// ---------------------------------------------------------------------------
// OpenGL twins

void EngLightsInit_GL() {
    // Fills the records only and sends nothing to OpenGL; EngLightsSetupLights_GL has to follow
    // for the values to show.
    elgl_light_system = 0;
    EngLightsDirectionalInfo& d = elgl_directional_light;
    // The fourth component decides the kind of light in OpenGL: 0 makes the first three a
    // direction towards the light, 1 makes them a place. It is 0 here and 1 for the point lights
    // below.
    Set4(d.position, 0, 1, 5, 0);
    Set4(d.diffuse, 0.8f, 0.8f, 0.8f, 1.0f);
    Set4(d.ambient, 0, 0, 0, 1.0f);
    Set4(d.specular, 0, 0, 0, 1.0f);
    d.specular_follows_diffuse = 0;
    for (int n = 0; n < 2; ++n) {
        EngLightsPointInfo& p = elgl_point_lights[n];
        // The lights start ten units apart along x: the first at x 0, the second at x -10, both at
        // y 10 and z 10.
        Set4(p.position, -10.0f * n, 10, 10, 1);
        Set4(p.diffuse, 0.8f, 0.8f, 0.8f, 1.0f);
        Set4(p.ambient, 0, 0, 0, 1.0f);
        Set4(p.specular, 0, 0, 0, 1.0f);
        // OpenGL divides the light by constant + linear * distance + quadratic * distance squared,
        // so 1, 0, 0 means no loss with distance.
        p.attenuation[0] = 1, p.attenuation[1] = 0, p.attenuation[2] = 0;
        p.specular_follows_diffuse = 0;
    }
}

void EngLightsUpdateOverallAmbientLight_GL() {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) glLightModelfv(GL_LIGHT_MODEL_AMBIENT, elgl_ambient_light);
}

// The colour is stored even without a context and is sent later by EngLightsSetupLights_GL, which
// ends with the overall ambient light.
void EngLightsSetOverallAmbientLightColour_GL(float r, float g, float b) {
    Set4(elgl_ambient_light, r, g, b, 1.0f);
    EngLightsUpdateOverallAmbientLight_GL();
}

void EngLightsSetOverallAmbientLightLevel_GL(float level) { EngLightsSetOverallAmbientLightColour_GL(level, level, level); }

void EngLightsSetLightSystem_GL(char system) {
    // The cast turns a negative char into a large number, so -1 becomes 255 and one comparison
    // refuses both ends. A refused value leaves the system and the number of lights as they were.
    if (static_cast<unsigned char>(system) > 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown light sytem (%d)", system);
        return;
    }
    // Both values have to be stored before the setup call, which picks its branch by the first and
    // counts the point lights by the second.
    elgl_light_system = system;
    elgl_num_point_lights = system;
    EngLightsSetupLights_GL();
}

void EngLightsSetDirectionalLightSystem_GL() { EngLightsSetLightSystem_GL(0); }
void EngLightsSetOnePointLightSystem_GL() { EngLightsSetLightSystem_GL(1); }
void EngLightsSetTwoPointsLightSystem_GL() { EngLightsSetLightSystem_GL(2); }
char EngLightsGetLightSystem_GL() { return elgl_light_system; }

void EngLightsSetupLights_GL() {
    if (elgl_light_system == 0) {
        EngLightsSetupDirectionalLight_GL();
    } else if (elgl_light_system == 1 || elgl_light_system == 2) {
        EngLightsSetupPointLights_GL();
    } else {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown ligh type <%d>", elgl_light_system);
        return;
    }
    EngLightsUpdateOverallAmbientLight_GL();
}

// Sends the complete record, because light 0 may still hold the values of a point light. No
// attenuation is sent: OpenGL ignores it for a light whose fourth position component is 0.
void EngLightsSetupDirectionalLight_GL() {
    EngLightsDirectionalInfo& d = elgl_directional_light;
    PositionDirectional();
    Light(GL_LIGHT0, GL_DIFFUSE, d.diffuse);
    Light(GL_LIGHT0, GL_AMBIENT, d.ambient);
    SendDirectionalSpecular();
    Enable(GL_LIGHT0, true);
    // Light 1 may still be on from the system with two point lights, and would otherwise go on
    // adding to the directional light.
    Enable(GL_LIGHT1, false);
}

void EngLightsSetupPointLights_GL() {
    // Switches off the lights the system does not use: with one point light the loop runs for n =
    // 1 only, with two it does not run at all.
    for (int n = elgl_num_point_lights; n <= 1; ++n) Enable(GL_LIGHT0 + n, false);
    // Each light gets its full record before it is switched on.
    for (int n = 0; n < elgl_num_point_lights && n < 2; ++n) {
        EngLightsUpdatePointLight_GL(n);
        Enable(GL_LIGHT0 + n, true);
    }
}

// Sends everything the record holds but does not switch the light on. A number other than 0 or 1
// is ignored without a message, and the light system is not checked, which is left to the setters.
void EngLightsUpdatePointLight_GL(int n) {
    if (n < 0 || n > 1) return;
    EngLightsPointInfo& p = elgl_point_lights[n];
    EngLightsDoSetLightPosition_GL(GL_LIGHT0 + n, p.position, 0, p.relative_to_camera);
    Light(GL_LIGHT0 + n, GL_DIFFUSE, p.diffuse);
    Light(GL_LIGHT0 + n, GL_AMBIENT, p.ambient);
    SendPointSpecular(n);
    LightF(GL_LIGHT0 + n, GL_CONSTANT_ATTENUATION, p.attenuation[0]);
    LightF(GL_LIGHT0 + n, GL_LINEAR_ATTENUATION, p.attenuation[1]);
    LightF(GL_LIGHT0 + n, GL_QUADRATIC_ATTENUATION, p.attenuation[2]);
}

// A position relative to the camera is refused with a message before anything is sent, so OpenGL
// keeps the position it had. The unnamed parameter, 1 from the directional light and 0 from the
// point lights, has no effect.
void EngLightsDoSetLightPosition_GL(unsigned int light, const float* position, char, char relative) {
    EngQuadBatchFlush();
    if (relative) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return;
    }
    if (!eng_gl_3d_setup) return;
    // OpenGL transforms a light's position by the modelview matrix at the moment it is set. With
    // the identity loaded, the numbers are taken as eye coordinates. The matrix is not restored,
    // so drawing code must load its own view after any call that sets a position.
    glLoadIdentity();
    glLightfv(light, GL_POSITION, position);
}

// Called first by the directional setters. Light 0 belongs to a point light in the other systems,
// so sending directional values then would overwrite that light.
char EngLightsCheckDirectionalLightSetup_GL() {
    if (elgl_light_system == 0) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Directional light system not setup");
    return 0;
}

char EngLightsCheckPointLightSetup_GL(int n) {
    if (elgl_light_system != 1 && elgl_light_system != 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Point light system not setup");
        return 0;
    }
    // Light 0 exists in both point systems, light 1 only in system 2. The setters use n as an
    // index once this has returned 1, so the test also keeps them inside the two records.
    if (n == 0 || (n == 1 && elgl_light_system == 2)) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid point light number <%d>", n);
    return 0;
}

// --- directional light

void EngLightsSetDirectionalLightDirection_GL(float x, float y, float z) {
    if (!EngLightsCheckDirectionalLightSetup_GL()) return;
    // The fourth component is forced to 0, so the values stay a direction whatever the record held
    // before. They need not have length 1, since OpenGL normalises the direction of such a light.
    Set4(elgl_directional_light.position, x, y, z, 0.0f);
    PositionDirectional();
}

void EngLightsSetDirectionalLightDirection_GL(Vector3d* v) {
    if (v) EngLightsSetDirectionalLightDirection_GL(v->x, v->y, v->z);
}

void EngLightsSetDirectionalLightLevels_GL(float dr, float dg, float db, float ar, float ag, float ab) {
    if (!EngLightsCheckDirectionalLightSetup_GL()) return;
    EngLightsDirectionalInfo& d = elgl_directional_light;
    // Only the diffuse colour is brightened and the ambient one is stored as given: a level of 0.5
    // becomes 0.65 for diffuse and stays 0.5 for ambient.
    SetRGB(d.diffuse, dr, dg, db, kBright);
    Light(GL_LIGHT0, GL_DIFFUSE, d.diffuse);
    SetRGB(d.ambient, ar, ag, ab, 1.0f);
    Light(GL_LIGHT0, GL_AMBIENT, d.ambient);
    // A specular colour that follows the diffuse one has just changed with it, and OpenGL knows
    // nothing of the link, so it has to be sent again.
    if (d.specular_follows_diffuse) SendDirectionalSpecular();
}

// Changes the diffuse colour alone; the ambient part keeps the value last given to
// EngLightsSetDirectionalLightLevels_GL or set by the initialisation.
void EngLightsSetDirectionalLightColour_GL(float r, float g, float b) {
    if (!EngLightsCheckDirectionalLightSetup_GL()) return;
    EngLightsDirectionalInfo& d = elgl_directional_light;
    SetRGB(d.diffuse, r, g, b, kBright);
    Light(GL_LIGHT0, GL_DIFFUSE, d.diffuse);
    if (d.specular_follows_diffuse) SendDirectionalSpecular();
}

void EngLightsSetDirectionalLightColour_GL(ColourRGB* c) {
    if (c) EngLightsSetDirectionalLightColour_GL(c->r, c->g, c->b);
}

// Takes effect at once: a non-zero lock sends the diffuse colour as specular, and 0 sends the
// stored specular colour again.
void EngLightsLockDirectionalSpecularColourWithMainColour_GL(char lock) {
    if (!EngLightsCheckDirectionalLightSetup_GL()) return;
    elgl_directional_light.specular_follows_diffuse = lock;
    SendDirectionalSpecular();
}

void EngLightsSetDirectionalSpecularColour_GL(float r, float g, float b) {
    if (!EngLightsCheckDirectionalLightSetup_GL()) return;
    // The link is cut first; while it holds, SendDirectionalSpecular would send the diffuse colour
    // and the new one would not show.
    EngLightsLockDirectionalSpecularColourWithMainColour_GL(0);
    SetRGB(elgl_directional_light.specular, r, g, b, kBright);
    SendDirectionalSpecular();
}

// Each of the three calls checks the light system for itself, so a call in a point light system
// changes nothing and logs the message three times. Setting the specular colour here also ends its
// link to the diffuse colour.
void EngLightsSetDirectionalLightAttributes_GL(float dr, float dg, float db, float ar, float ag, float ab, float sr,
                                               float sg, float sb, float x, float y, float z) {
    EngLightsSetDirectionalLightLevels_GL(dr, dg, db, ar, ag, ab);
    EngLightsSetDirectionalSpecularColour_GL(sr, sg, sb);
    EngLightsSetDirectionalLightDirection_GL(x, y, z);
}

void EngLightsSetDirectionalLightRelativeToCamera_GL(char on) {
    if (!EngLightsCheckDirectionalLightSetup_GL()) return;
    elgl_directional_light.relative_to_camera = on;
}

// --- point lights

void EngLightsSetPointLightAttributesEx_GL(int n, EngLightsPointInfo* info) {
    if (!EngLightsCheckPointLightSetup_GL(n)) return;
    if (!info) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter");
        return;
    }
    EngLightsPointInfo& p = elgl_point_lights[n];
    p = *info;
    SetRGB(p.diffuse, p.diffuse[0], p.diffuse[1], p.diffuse[2], kBright);
    SetRGB(p.specular, p.specular[0], p.specular[1], p.specular[2], kBright);
    EngLightsUpdatePointLight_GL(n);
}

void EngLightsSetPointLightAttributes_GL(int n, float dr, float dg, float db, float ar, float ag, float ab, float sr,
                                         float sg, float sb, float x, float y, float z, float constant, float linear,
                                         float quadratic, float) {
    EngLightsPointInfo info;
    std::memset(&info, 0, sizeof(info));
    Set4(info.position, x, y, z, 1.0f);
    Set4(info.diffuse, dr * kBright, dg * kBright, db * kBright, 1.0f);
    Set4(info.ambient, ar, ag, ab, 1.0f);
    Set4(info.specular, sr * kBright, sg * kBright, sb * kBright, 1.0f);
    info.attenuation[0] = constant, info.attenuation[1] = linear, info.attenuation[2] = quadratic;
    EngLightsSetPointLightAttributesEx_GL(n, &info);
}

// Only the first three components change, so the light keeps the fourth one from its record. The
// position alone is sent, without the colours and the attenuation.
void EngLightsSetPointLightPos_GL(int n, float x, float y, float z) {
    if (!EngLightsCheckPointLightSetup_GL(n)) return;
    EngLightsPointInfo& p = elgl_point_lights[n];
    p.position[0] = x, p.position[1] = y, p.position[2] = z;
    EngLightsDoSetLightPosition_GL(GL_LIGHT0 + n, p.position, 0, p.relative_to_camera);
}

void EngLightsSetPointLightPos_GL(int n, Vector3d* v) {
    if (v) EngLightsSetPointLightPos_GL(n, v->x, v->y, v->z);
}

void EngLightsGetPointLightAttributes_GL(int n, EngLightsPointInfo* info) {
    // A null info returns without a message, and after a failed check the caller's record is left
    // untouched.
    if (!EngLightsCheckPointLightSetup_GL(n) || !info) return;
    *info = elgl_point_lights[n];
    // Takes out the brightening that EngLightsSetPointLightAttributesEx_GL puts in, so a record
    // fetched here and handed back there keeps its colours apart from rounding: 0.5 is stored as
    // 0.65 and returned as 0.5.
    SetRGB(info->diffuse, info->diffuse[0], info->diffuse[1], info->diffuse[2], 1.0f / kBright);
    SetRGB(info->specular, info->specular[0], info->specular[1], info->specular[2], 1.0f / kBright);
}

// Works on one light only; the other keeps its own choice.
void EngLightsLockPointLightSpecularColourWithMainColour_GL(int n, char lock) {
    if (!EngLightsCheckPointLightSetup_GL(n)) return;
    elgl_point_lights[n].specular_follows_diffuse = lock;
    SendPointSpecular(n);
}

void EngLightsSetPointLightSpecularColour_GL(int n, float r, float g, float b) {
    if (!EngLightsCheckPointLightSetup_GL(n)) return;
    // Has to come before the send at the end, which would otherwise pick the diffuse colour while
    // the link is in force.
    EngLightsLockPointLightSpecularColourWithMainColour_GL(n, 0);
    SetRGB(elgl_point_lights[n].specular, r, g, b, 1.0f);
    SendPointSpecular(n);
}

void EngLightsSetPointLightRelativeToCamera_GL(int n, char on) {
    if (!EngLightsCheckPointLightSetup_GL(n)) return;
    if (on) DebugErrorAlt(__PRETTY_FUNCTION__, "Not implmented anymore - add if needed");
}

void EngLightsSetSpecularColourLocalViewpoint_GL(char on) {
    EngQuadBatchFlush();
    // A negative value keeps the stored setting and only sends it again, which is useful once a
    // context has been created. The setting is stored without a context too.
    if (on >= 0) elgl_use_local_specular_view_model = on;
    // With 1 OpenGL works out highlights from the true direction between each vertex and the eye;
    // with 0 it takes one fixed viewing direction for all of them.
    if (eng_gl_3d_setup) glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, elgl_use_local_specular_view_model ? 1 : 0);
}

// --- point-light records

void EngLightsSetPointInfoAttrColours_GL(EngLightsPointInfo* info, float dr, float dg, float db, float ar, float ag,
                                         float ab) {
    if (!info) return;
    Set4(info->diffuse, dr * kBright, dg * kBright, db * kBright, 1.0f);
    Set4(info->ambient, ar, ag, ab, 1.0f);
}

void EngLightsSetPointInfoAttrSpecularColours_GL(EngLightsPointInfo* info, float r, float g, float b) {
    if (info) Set4(info->specular, r * kBright, g * kBright, b * kBright, 1.0f);
}

// Takes the diffuse colour as the record holds it now, so the diffuse colour must be set first and
// a later change to it is not followed. No further brightening is applied: a stored 1.3 with a
// factor of 0.5 gives 0.65.
void EngLightsSetPointInfoAttrSpecularColoursSameAsMainColours_GL(EngLightsPointInfo* info, float factor) {
    if (!info) return;
    float f = factor == 1.0f ? 1.0f : factor;
    Set4(info->specular, info->diffuse[0] * f, info->diffuse[1] * f, info->diffuse[2] * f, 1.0f);
}

// Sets the fourth component to 1, which a point light needs; with 0 OpenGL would read the position
// as a direction.
void EngLightsSetPointInfoAttrPos_GL(EngLightsPointInfo* info, float x, float y, float z) {
    if (info) Set4(info->position, x, y, z, 1.0f);
}

// The three factors are stored without a check. All of them at 0 would make OpenGL's divisor 0, so
// at least one has to be above it.
void EngLightsSetPointInfoAttrAttenuation_GL(EngLightsPointInfo* info, float constant, float linear,
                                            float quadratic) {
    if (!info) return;
    info->attenuation[0] = constant, info->attenuation[1] = linear, info->attenuation[2] = quadratic;
}

void EngLightsSetPointInfoAttrDefaults_GL(EngLightsPointInfo* info) {
    if (!info) return;
    // Clearing everything first turns off both flags, makes the specular colour black and sets the
    // linear and quadratic factors to 0, so only what differs from 0 is set below. This works only
    // while the record stays plain data.
    std::memset(info, 0, sizeof(*info));
    Set4(info->position, 10, 10, 10, 1);
    // White at full level with the factor kBright already in it, the same as
    // EngLightsSetPointInfoAttrColours_GL would store for 1, 1, 1.
    Set4(info->diffuse, 1.3f, 1.3f, 1.3f, 1.0f);
    Set4(info->ambient, 0.2f, 0.2f, 0.2f, 1.0f);
    // A constant factor of 1 beside the two zeros means the light does not weaken with distance,
    // and it keeps the divisor from being 0.
    info->attenuation[0] = 1;
}

// ---------------------------------------------------------------------------
// Fronts: OpenGL is the only back end.

#define ENG_LIGHTS_FRONT(name, params, args) \
    void name params {                        \
        if (LightsIsGL()) name##_GL args;           \
    }

// Each line makes one public function that calls the function of the same name ending in _GL, and
// does nothing on another device. Parameters and arguments stand in brackets of their own so that
// their commas do not split the macro's arguments. Two lines with one name make two overloads.
// Messages come from the functions called, so the log shows the names with _GL.
ENG_LIGHTS_FRONT(EngLightsInit, (), ())
ENG_LIGHTS_FRONT(EngLightsSetOverallAmbientLightColour, (float r, float g, float b), (r, g, b))
ENG_LIGHTS_FRONT(EngLightsSetOverallAmbientLightLevel, (float level), (level))
ENG_LIGHTS_FRONT(EngLightsUpdateOverallAmbientLight, (), ())
ENG_LIGHTS_FRONT(EngLightsSetLightSystem, (char system), (system))
ENG_LIGHTS_FRONT(EngLightsSetDirectionalLightSystem, (), ())
ENG_LIGHTS_FRONT(EngLightsSetOnePointLightSystem, (), ())
ENG_LIGHTS_FRONT(EngLightsSetTwoPointsLightSystem, (), ())
ENG_LIGHTS_FRONT(EngLightsSetupLights, (), ())
ENG_LIGHTS_FRONT(EngLightsSetupDirectionalLight, (), ())
ENG_LIGHTS_FRONT(EngLightsSetupPointLights, (), ())
ENG_LIGHTS_FRONT(EngLightsSetDirectionalLightDirection, (float x, float y, float z), (x, y, z))
ENG_LIGHTS_FRONT(EngLightsSetDirectionalLightDirection, (Vector3d * v), (v))
ENG_LIGHTS_FRONT(EngLightsSetDirectionalLightLevels, (float dr, float dg, float db, float ar, float ag, float ab),
                 (dr, dg, db, ar, ag, ab))
ENG_LIGHTS_FRONT(EngLightsSetDirectionalLightColour, (float r, float g, float b), (r, g, b))
ENG_LIGHTS_FRONT(EngLightsSetDirectionalLightColour, (ColourRGB * c), (c))
ENG_LIGHTS_FRONT(EngLightsLockDirectionalSpecularColourWithMainColour, (char lock), (lock))
ENG_LIGHTS_FRONT(EngLightsSetDirectionalSpecularColour, (float r, float g, float b), (r, g, b))
ENG_LIGHTS_FRONT(EngLightsSetDirectionalLightAttributes,
                 (float dr, float dg, float db, float ar, float ag, float ab, float sr, float sg, float sb, float x,
                  float y, float z),
                 (dr, dg, db, ar, ag, ab, sr, sg, sb, x, y, z))
ENG_LIGHTS_FRONT(EngLightsSetPointLightAttributes,
                 (int n, float dr, float dg, float db, float ar, float ag, float ab, float sr, float sg, float sb,
                  float x, float y, float z, float c, float l, float q, float u),
                 (n, dr, dg, db, ar, ag, ab, sr, sg, sb, x, y, z, c, l, q, u))
ENG_LIGHTS_FRONT(EngLightsSetPointLightAttributesEx, (int n, EngLightsPointInfo* info), (n, info))
ENG_LIGHTS_FRONT(EngLightsSetPointLightPos, (int n, float x, float y, float z), (n, x, y, z))
ENG_LIGHTS_FRONT(EngLightsSetPointLightPos, (int n, Vector3d* v), (n, v))
ENG_LIGHTS_FRONT(EngLightsSetPointInfoAttrColours,
                 (EngLightsPointInfo * info, float dr, float dg, float db, float ar, float ag, float ab),
                 (info, dr, dg, db, ar, ag, ab))
ENG_LIGHTS_FRONT(EngLightsSetPointInfoAttrSpecularColours, (EngLightsPointInfo * info, float r, float g, float b),
                 (info, r, g, b))
ENG_LIGHTS_FRONT(EngLightsSetPointInfoAttrSpecularColoursSameAsMainColours, (EngLightsPointInfo * info, float f),
                 (info, f))
ENG_LIGHTS_FRONT(EngLightsSetPointInfoAttrPos, (EngLightsPointInfo * info, float x, float y, float z),
                 (info, x, y, z))
ENG_LIGHTS_FRONT(EngLightsSetPointInfoAttrAttenuation,
                 (EngLightsPointInfo * info, float c, float l, float q), (info, c, l, q))

char EngLightsGetLightSystem() { return LightsIsGL() ? EngLightsGetLightSystem_GL() : 0; }
