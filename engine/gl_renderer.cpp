// engine/gl_renderer.cpp - quads and lines in the batches of quad_batcher: through the blend program, where
// one draw call mixes blends and textures, or through fixed-function OpenGL, one texture and blend each
#define GL_GLEXT_PROTOTYPES 1
#include "engine/gl_renderer.h"

#include "engine/gl_blend_program.h"
#include "engine/quad_batcher.h"
#include "engine/texture_store.h"

#include <GL/gl.h>
#include <GL/glext.h>

static QuadBatcher scene;           // what waits to be drawn
static bool programWanted = true;   // whether the next start tries the blend program
static bool programOn;              // whether this context draws through it

// what the context is set to now, so a flush only changes what differs
static unsigned boundTexture;       // on unit 0
static unsigned unitTextures[BATCH_TEXTURES_MOST];
static bool texturingOn;
static int appliedBlend = -1;
static bool depthOn;

static int drawCalls, drawCallsLastScene;
static int quadsDrawn, quadsLastScene;

static void ApplyBlend(int blend)
{
    if (blend == appliedBlend)
        return;
    int changed = appliedBlend < 0 ? 7 : (blend ^ appliedBlend);
    if (changed & BLEND_ALPHABLEND)
        glBlendFunc(GL_SRC_ALPHA, (blend & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    if (changed & BLEND_ZWRITE)
        glDepthMask((blend & BLEND_ZWRITE) ? GL_TRUE : GL_FALSE);
    if (changed & BLEND_COLORADD)
    {
        if (blend & BLEND_COLORADD)
        {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
        }
        else
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    appliedBlend = blend;
}

static void ApplyTexture(unsigned glName)
{
    if (glName)
    {
        if (!texturingOn)
            glEnable(GL_TEXTURE_2D);
        texturingOn = true;
        if (glName != boundTexture)
            glBindTexture(GL_TEXTURE_2D, glName);
        boundTexture = glName;
    }
    else if (texturingOn)
    {
        glDisable(GL_TEXTURE_2D);
        texturingOn = false;
    }
}

// binds the batch's textures to the first units; unit 0 stays the active one
static void ApplyTextures(const Batch &b)
{
    for (int unit = b.textureCount - 1; unit >= 0; unit--)
    {
        unsigned name = b.textures[unit];
        unsigned &bound = unit ? unitTextures[unit] : boundTexture;
        if (bound == name)
            continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, name);
        bound = name;
    }
    glActiveTexture(GL_TEXTURE0);
}

// the blend program takes the blend from the vertices; only the depth mask is the batch's
static void ApplyDepthMask(int blend)
{
    if (appliedBlend >= 0 && !((blend ^ appliedBlend) & BLEND_ZWRITE))
        return;
    glDepthMask((blend & BLEND_ZWRITE) ? GL_TRUE : GL_FALSE);
    appliedBlend = blend;
}

// draws the waiting batches in order and empties them
void RendererFlush()
{
    for (size_t i = 0; i < scene.batchCount; i++)
    {
        const Batch &b = scene.batches[i];
        if (b.vertices.empty())
            continue;
        if (programOn)
        {
            ApplyTextures(b);
            ApplyDepthMask(b.blend);
            glVertexAttribPointer(BlendProgramAttribute(), 2, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(BatchVertex),
                                  &b.vertices[0].unit);
        }
        else
        {
            ApplyTexture(b.textures[0]);
            ApplyBlend(b.blend);
        }
        glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), &b.vertices[0].x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), b.vertices[0].rgba);
        glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &b.vertices[0].u);
        glDrawArrays(b.primitive == BATCH_LINES ? GL_LINES : GL_QUADS, 0, (GLsizei)b.vertices.size());
        drawCalls++;
    }
    BatcherDrop(scene);
}

static void PutVertex(BatchVertex &out, float x, float y, float z, DWORD col, float u, float v,
                      unsigned char mode)
{
    out.x = x;
    out.y = y;
    out.z = z;
    out.rgba[0] = (unsigned char)GETR(col);
    out.rgba[1] = (unsigned char)GETG(col);
    out.rgba[2] = (unsigned char)GETB(col);
    out.rgba[3] = (unsigned char)GETA(col);
    out.u = u;
    out.v = v;
    out.unit = 0;
    out.mode = mode;
}

void RendererStart(int width, int height, int drawableWidth, int drawableHeight, bool zbuffer)
{
    glViewport(0, 0, drawableWidth, drawableHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // y down in window pixels; depth = z, so z 0 is nearest and z 1 lies on the cleared far value
    glOrtho(0, width, height, 0, 0, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    programOn = programWanted && BlendProgramStart(BLEND_PROGRAM_BATCHING.texturesPerBatch);
    // fragments of alpha 0 leave colour and depth alone, so transparent texels never hide what lies behind
    // (the blend program drops them itself: its additive fragments carry alpha 0)
    if (programOn)
        glDisable(GL_ALPHA_TEST);
    else
        glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    depthOn = zbuffer;
    if (zbuffer)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    else
        glDisable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    BatcherStart(scene, width, height, RendererBatchRules());

    boundTexture = 0;
    for (unsigned &name : unitTextures)
        name = 0;
    texturingOn = false;
    glDisable(GL_TEXTURE_2D);
    appliedBlend = -1;
    if (programOn)
    {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnableVertexAttribArray(BlendProgramAttribute());
        BlendProgramUse(true);
        ApplyDepthMask(BLEND_DEFAULT);
    }
    else
        ApplyBlend(BLEND_DEFAULT);
    drawCalls = drawCallsLastScene = 0;
    quadsDrawn = quadsLastScene = 0;
}

void RendererStop()
{
    BatcherDrop(scene);
    if (programOn)
        glDisableVertexAttribArray(BlendProgramAttribute());
    BlendProgramStop();
    programOn = false;
}

void RendererWantBlendProgram(bool wanted)
{
    programWanted = wanted;
}

bool RendererUsesBlendProgram()
{
    return programOn;
}

BatchRules RendererBatchRules()
{
    if (programOn)
        return BatchRules{ BlendProgramUnits(), BLEND_PROGRAM_BATCHING.splitBlend };
    return FIXED_FUNCTION_BATCHING;
}

void RendererBeginScene()
{
    BatcherDrop(scene);
    drawCalls = 0;
    quadsDrawn = 0;
}

void RendererClear(DWORD color)
{
    RendererFlush();
    glClearColor(GETR(color) / 255.0f, GETG(color) / 255.0f, GETB(color) / 255.0f, GETA(color) / 255.0f);
    glDepthMask(GL_TRUE);   // a clear obeys the depth mask
    glClear(GL_COLOR_BUFFER_BIT | (depthOn ? GL_DEPTH_BUFFER_BIT : 0));
    appliedBlend = -1;      // the depth mask is set again by the next draw
}

void RendererQuad(const hgeQuad &quad, unsigned glName)
{
    BatchVertex v[4];
    unsigned char mode = (unsigned char)((quad.blend & (VERTEX_COLOUR_ADD | VERTEX_ALPHA_BLEND)) |
                                         (glName ? 0 : VERTEX_UNTEXTURED));
    for (int i = 0; i < 4; i++)
        PutVertex(v[i], quad.v[i].x, quad.v[i].y, quad.v[i].z, quad.v[i].col, quad.v[i].tx, quad.v[i].ty, mode);
    BatcherSubmit(scene, BATCH_QUADS, glName, quad.blend & 7, v, 4);
    quadsDrawn++;
}

void RendererLine(float x1, float y1, float x2, float y2, DWORD color, float z)
{
    // through pixel centres; a line of no length still lights its one pixel
    if (x1 == x2 && y1 == y2)
        x2 += 1.0f;
    BatchVertex v[2];
    const unsigned char mode = VERTEX_ALPHA_BLEND | VERTEX_UNTEXTURED;   // BLEND_DEFAULT
    PutVertex(v[0], x1 + 0.5f, y1 + 0.5f, z, color, 0, 0, mode);
    PutVertex(v[1], x2 + 0.5f, y2 + 0.5f, z, color, 0, 0, mode);
    BatcherSubmit(scene, BATCH_LINES, 0, BLEND_DEFAULT, v, 2);
}

void RendererEndScene()
{
    RendererFlush();
    drawCallsLastScene = drawCalls;
    quadsLastScene = quadsDrawn;
}

void RendererUpload(TextureRecord &texture)
{
    RendererFlush();   // batched quads were meant with the old pixels
    bool fresh = texture.glName == 0;
    if (fresh)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture.glName = name;
        if (!name)
            return;
    }
    glBindTexture(GL_TEXTURE_2D, texture.glName);
    boundTexture = texture.glName;
    if (fresh)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, texture.pixels);
    }
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, texture.pixels);
}

// whether a waiting batch samples the texture
static bool SceneDrawsFrom(unsigned glName)
{
    for (size_t i = 0; i < scene.batchCount; i++)
        for (int unit = 0; unit < scene.batches[i].textureCount; unit++)
            if (scene.batches[i].textures[unit] == glName)
                return true;
    return false;
}

void RendererDelete(TextureRecord &texture)
{
    if (!texture.glName)
        return;
    if (SceneDrawsFrom(texture.glName))
        RendererFlush();   // batched quads were meant with this texture
    GLuint name = texture.glName;
    glDeleteTextures(1, &name);   // units that held it fall back to texture 0
    if (boundTexture == name)
        boundTexture = 0;
    for (unsigned &held : unitTextures)
        if (held == name)
            held = 0;
    texture.glName = 0;
}

int RendererDrawCalls()
{
    return drawCalls;
}

int RendererDrawCallsLastScene()
{
    return drawCallsLastScene;
}

int RendererQuadsLastScene()
{
    return quadsLastScene;
}
