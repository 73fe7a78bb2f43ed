// engine/gl_blend_program.cpp - compiles and links the blend program for the context's texture units
#define GL_GLEXT_PROTOTYPES 1
#include "engine/gl_blend_program.h"

#include "engine/quad_batcher.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <stdio.h>

#include <algorithm>
#include <string>

static GLuint program;
static int programUnits;
static GLint unitAndModeAttribute = -1;

static const char *VERTEX_SOURCE =
    "#version 120\n"
    "attribute vec2 unitAndMode;\n"
    "varying vec4 colour;\n"
    "varying vec2 uv;\n"
    "varying float unit;\n"
    "varying float mode;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
    "    colour = gl_Color;\n"
    "    uv = gl_MultiTexCoord0.xy;\n"
    "    unit = unitAndMode.x;\n"
    "    mode = unitAndMode.y;\n"
    "}\n";

// the fragment source for `units` textures: GLSL 1.20 indexes samplers with constants only, so the
// texel is picked by a chain of comparisons
static std::string FragmentSource(int units)
{
    std::string s = "#version 120\n"
                    "uniform sampler2D textures[" + std::to_string(units) + "];\n"
                    "varying vec4 colour;\n"
                    "varying vec2 uv;\n"
                    "varying float unit;\n"
                    "varying float mode;\n"
                    "vec4 Texel()\n"
                    "{\n";
    for (int i = 0; i + 1 < units; i++)
        s += "    if (unit < " + std::to_string(i) + ".5) return texture2D(textures[" + std::to_string(i) + "], uv);\n";
    s += "    return texture2D(textures[" + std::to_string(units - 1) + "], uv);\n"
         "}\n"
         "void main()\n"
         "{\n"
         "    float m = floor(mode + 0.5);\n"
         "    bool untextured = m >= 4.0;\n"
         "    bool alphaBlend = mod(floor(m / 2.0), 2.0) >= 1.0;\n"
         "    bool colourAdd = mod(m, 2.0) >= 1.0;\n"
         "    vec4 c = colour;\n"
         "    if (!untextured)\n"
         "    {\n"
         "        vec4 t = Texel();\n"
         "        c = colourAdd ? vec4(min(t.rgb + colour.rgb, 1.0), t.a * colour.a) : t * colour;\n"
         "    }\n"
         // fragments of alpha 0 leave colour and depth alone, so transparent texels never hide what lies behind
         "    if (c.a <= 0.0) discard;\n"
         // premultiplied: alpha blend keeps (1 - a) of what lies behind, additive all of it
         "    gl_FragColor = vec4(c.rgb * c.a, alphaBlend ? c.a : 0.0);\n"
         "}\n";
    return s;
}

static GLuint Compiled(GLenum kind, const char *source)
{
    GLuint shader = glCreateShader(kind);
    if (!shader)
        return 0;
    glShaderSource(shader, 1, &source, 0);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool BlendProgramStart(int units)
{
    BlendProgramStop();
    const char *version = (const char *)glGetString(GL_SHADING_LANGUAGE_VERSION);
    if (!version || !*version)
        return false;
    GLint contextUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &contextUnits);
    units = std::min(std::min(units, (int)contextUnits), BATCH_TEXTURES_MOST);
    if (units < 1)
        return false;
    std::string fragmentSource = FragmentSource(units);
    GLuint vertex = Compiled(GL_VERTEX_SHADER, VERTEX_SOURCE);
    GLuint fragment = Compiled(GL_FRAGMENT_SHADER, fragmentSource.c_str());
    GLuint linked = vertex && fragment ? glCreateProgram() : 0;
    if (linked)
    {
        glAttachShader(linked, vertex);
        glAttachShader(linked, fragment);
        glLinkProgram(linked);
    }
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    if (linked)
        glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    GLint attribute = linked ? glGetAttribLocation(linked, "unitAndMode") : -1;
    if (ok != GL_TRUE || attribute < 0)
    {
        if (linked)
            glDeleteProgram(linked);
        return false;
    }
    glUseProgram(linked);
    for (int i = 0; i < units; i++)
    {
        char name[32];
        snprintf(name, sizeof(name), "textures[%d]", i);
        glUniform1i(glGetUniformLocation(linked, name), i);
    }
    glUseProgram(0);
    program = linked;
    programUnits = units;
    unitAndModeAttribute = attribute;
    return true;
}

void BlendProgramStop()
{
    if (program)
    {
        glUseProgram(0);
        glDeleteProgram(program);
    }
    program = 0;
    programUnits = 0;
    unitAndModeAttribute = -1;
}

int BlendProgramUnits()
{
    return programUnits;
}

int BlendProgramAttribute()
{
    return unitAndModeAttribute;
}

void BlendProgramUse(bool on)
{
    if (program)
        glUseProgram(on ? program : 0);
}
