// engine/gl_renderer.cpp - quads and lines through fixed-function OpenGL, batched by texture and blend
#include "engine/gl_renderer.h"

#include "engine/texture_store.h"

#include <GL/gl.h>

const int BATCH_QUADS = 4096;

struct BatchVertex
{
    float x, y, z;
    unsigned char rgba[4];
    float u, v;
};

static BatchVertex batch[BATCH_QUADS * 4];
static int batchVertices;
static GLenum batchPrimitive = GL_QUADS;
static unsigned batchTexture;
static int batchBlend = -1;

// what the context is set to now, so a flush only changes what differs
static unsigned boundTexture;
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

void RendererFlush()
{
    if (batchVertices == 0)
        return;
    ApplyTexture(batchTexture);
    ApplyBlend(batchBlend);
    glDrawArrays(batchPrimitive, 0, batchVertices);
    drawCalls++;
    batchVertices = 0;
}

// room for count more vertices of this kind; flushes when the kind changes or the batch is full
static BatchVertex *BatchRoom(GLenum primitive, unsigned glName, int blend, int count)
{
    if (batchVertices > 0 &&
        (primitive != batchPrimitive || glName != batchTexture || blend != batchBlend ||
         batchVertices + count > BATCH_QUADS * 4))
        RendererFlush();
    batchPrimitive = primitive;
    batchTexture = glName;
    batchBlend = blend;
    BatchVertex *room = batch + batchVertices;
    batchVertices += count;
    return room;
}

static void PutVertex(BatchVertex &out, float x, float y, float z, DWORD col, float u, float v)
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
    // fragments of alpha 0 leave colour and depth alone, so transparent texels never hide what lies behind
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
    glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), &batch[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), batch[0].rgba);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &batch[0].u);

    batchVertices = 0;
    boundTexture = 0;
    texturingOn = false;
    glDisable(GL_TEXTURE_2D);
    appliedBlend = -1;
    ApplyBlend(BLEND_DEFAULT);
    drawCalls = drawCallsLastScene = 0;
    quadsDrawn = quadsLastScene = 0;
}

void RendererStop()
{
    batchVertices = 0;
}

void RendererBeginScene()
{
    batchVertices = 0;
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
    BatchVertex *v = BatchRoom(GL_QUADS, glName, quad.blend & 7, 4);
    quadsDrawn++;
    for (int i = 0; i < 4; i++)
        PutVertex(v[i], quad.v[i].x, quad.v[i].y, quad.v[i].z, quad.v[i].col, quad.v[i].tx, quad.v[i].ty);
}

void RendererLine(float x1, float y1, float x2, float y2, DWORD color, float z)
{
    // through pixel centres; a line of no length still lights its one pixel
    if (x1 == x2 && y1 == y2)
        x2 += 1.0f;
    BatchVertex *v = BatchRoom(GL_LINES, 0, BLEND_DEFAULT, 2);
    PutVertex(v[0], x1 + 0.5f, y1 + 0.5f, z, color, 0, 0);
    PutVertex(v[1], x2 + 0.5f, y2 + 0.5f, z, color, 0, 0);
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

void RendererDelete(TextureRecord &texture)
{
    if (!texture.glName)
        return;
    if (batchTexture == texture.glName)
        RendererFlush();
    GLuint name = texture.glName;
    glDeleteTextures(1, &name);
    if (boundTexture == name)
        boundTexture = 0;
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
