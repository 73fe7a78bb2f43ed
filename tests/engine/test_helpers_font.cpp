// tests/engine/test_helpers_font.cpp - font description files and text drawing
#include "engine/hgefont.h"
#include "tests/fixtures/hge_folder.h"

#include "stb_image_write.h"

#include <vector>

class HelperFont : public HgeFolderTest
{
protected:
    void SetUp() override
    {
        HgeFolderTest::SetUp();
        hge->System_SetState(HGE_LOGFILE, "test.log");
        std::filesystem::create_directories(folder + "/fonts");
        std::vector<unsigned char> rgba(64 * 32 * 4, 255);
        ASSERT_TRUE(stbi_write_png((folder + "/fonts/pic.png").c_str(), 64, 32, 4, rgba.data(), 64 * 4));
    }
};

TEST_F(HelperFont, DescriptionFileRules)
{
    const std::string good = "[HGEFONT]\r\nBitmap=pic.png\r\n";
    struct Case { const char *what; std::string text; const char *defined; const char *undefined; float height; bool logged; } cases[] = {
        { "quoted and hex characters", good + "Char=\"A\",0,0,8,10,1,2\nChar=42,8,0,6,12,0,0\n", "AB", "C", 12, false },
        { "lower-case hex, blanks everywhere", good + "Char =  6a , 0 , 0 , 4 , 9 , 0 , 0\n", "j", "J", 9, false },
        { "runs of CR and LF, blank lines", "\r\n\r\n[HGEFONT]\r\r\n\nBitmap =  pic.png\n\n\nChar=\"x\",0,0,4,4,0,0", "x", "", 4, false },
        { "first line not exact", "[HGEFONT] \nBitmap=pic.png\nChar=\"A\",0,0,8,10,1,2\n", "", "A", 0, true },
        { "empty file", "", "", "A", 0, true },
        { "code above FF skipped", good + "Char=141,0,0,8,10,0,0\nChar=\"A\",0,0,8,5,0,0\n", "A", "", 5, false },
        { "later line replaces earlier", good + "Char=\"A\",0,0,8,20,0,0\nChar=\"A\",0,0,8,6,0,0\n", "A", "", 6, false },
        { "unloadable picture ends the file", good + "Char=\"A\",0,0,8,10,0,0\nBitmap=gone.png\nChar=\"B\",0,0,8,30,0,0\n", "A", "B", 10, false },
        { "malformed lines ignored", good + "Char=\"C\",1,2,3\nChar=ZZ,1,2,3,4,5,6\nChar\"D\",0,0,1,1,0,0\nChar=\"E,0,0,1,1,0,0\n"
                                           "Bitmap pic.png\nCharE=45,0,0,2,3,0,0\n; Char=\"F\",0,0,1,1,0,0\n", "E", "CDF", 3, false },
        { "line cut at 255 characters", good + "Char=\"G\",0,0,4," + std::string(300, ' ') + "4,0,0\nChar=\"H\",0,0,4,4,0,0\n", "H", "G", 4, false },
    };
    for (const Case &c : cases)
    {
        WriteFile("fonts/f.fnt", c.text);
        std::filesystem::remove(folder + "/test.log");
        hgeFont font("fonts//f.fnt");
        for (const char *p = c.defined; *p; p++)
            EXPECT_TRUE(font.GetSprite(*p)) << c.what << ": '" << *p << "'";
        for (const char *p = c.undefined; *p; p++)
            EXPECT_FALSE(font.GetSprite(*p)) << c.what << ": '" << *p << "'";
        EXPECT_EQ(c.height, font.GetHeight()) << c.what;
        bool logged = ReadFile("test.log").find("Font fonts//f.fnt has incorrect format.\n") != std::string::npos;
        EXPECT_EQ(c.logged, logged) << c.what;
    }
}

TEST_F(HelperFont, LettersComeFromThePictureBesideTheFile)
{
    WriteFile("fonts/f.fnt", "[HGEFONT]\nBitmap=pic.png\nChar=\"A\",16,8,8,10,1,2\n");
    hgeFont font("fonts//f.fnt");
    hgeSprite *a = font.GetSprite('A');
    ASSERT_TRUE(a);
    EXPECT_EQ(64, hge->Texture_GetWidth(a->GetTexture()));
    float x, y, w, h;
    a->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(16.0f, x);
    EXPECT_EQ(8.0f, y);
    EXPECT_EQ(1.0f, font.GetPreWidth('A'));
    EXPECT_EQ(2.0f, font.GetPostWidth('A'));
}

TEST_F(HelperFont, MissingFileGivesAnEmptyFontThatDrawsNothing)
{
    hgeFont font("fonts//none.fnt");
    EXPECT_EQ(0.0f, font.GetHeight());
    font.Render(10, 10, HGETEXT_LEFT, "anything");
    EXPECT_TRUE(hge->Quads().empty());
    EXPECT_EQ(0.0f, font.GetStringWidth("anything"));
    EXPECT_EQ("Font fonts//none.fnt is missing: texts draw nothing\n", ReadFile("test.log"));
}

// A: 1 + 8 + 2 = 11 wide, B: 6 wide, "?" 4 wide; line height 12
class HelperFontText : public HelperFont
{
protected:
    hgeFont *font = 0;
    void SetUp() override
    {
        HelperFont::SetUp();
        WriteFile("fonts/f.fnt", "[HGEFONT]\nBitmap=pic.png\nChar=\"A\",0,0,8,10,1,2\nChar=\"B\",8,0,6,12,0,0\n"
                                 "Char=\"?\",20,0,4,8,0,0\n");
        font = new hgeFont("fonts//f.fnt");
    }
    void TearDown() override
    {
        delete font;
        HelperFont::TearDown();
    }
    std::vector<float> LeftEdges()
    {
        std::vector<float> xs;
        for (const RecordedQuad &q : hge->Quads())
            xs.push_back(q.quad.v[0].x);
        return xs;
    }
};

TEST_F(HelperFontText, AlignmentLinesAndWidths)
{
    EXPECT_EQ(17.0f, font->GetStringWidth("AB"));
    EXPECT_EQ(17.0f, font->GetStringWidth("A\nAB"));
    EXPECT_EQ(11.0f, font->GetStringWidth("A\nAB", false));
    struct Case { const char *what; int align; float x; std::vector<float> edges; } cases[] = {
        { "left",                     HGETEXT_LEFT, 100, { 101, 111 } },
        { "right",                    HGETEXT_RIGHT, 100, { 84, 94 } },
        { "centre to whole pixels",   HGETEXT_CENTER, 100, { 93, 103 } },
        { "middle bit ignored",       HGETEXT_CENTER | HGETEXT_MIDDLE, 100, { 93, 103 } },
    };
    for (const Case &c : cases)
    {
        hge->ClearRecords();
        font->Render(c.x, 50, c.align, "AB");
        EXPECT_EQ(c.edges, LeftEdges()) << c.what;
        for (const RecordedQuad &q : hge->Quads())
            EXPECT_EQ(50.0f, q.quad.v[0].y) << c.what << ": top of the text at y";
    }

    hge->ClearRecords();
    font->Render(100, 50, HGETEXT_RIGHT, "AB\nA");       // each line aligned on its own
    ASSERT_EQ(3u, hge->Quads().size());
    EXPECT_EQ(90.0f, hge->Quads()[2].quad.v[0].x);
    EXPECT_EQ(62.0f, hge->Quads()[2].quad.v[0].y);
}

TEST_F(HelperFontText, StateScaleUndefinedCharactersAndPrintf)
{
    font->SetColor(0xFFE0E0E0);
    font->SetZ(0.0f);
    font->SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
    font->SetScale(2.0f);
    font->printf(0, 0, HGETEXT_LEFT, "A%s\n%c", "Z", 'B');   // Z is undefined: drawn as "?"
    ASSERT_EQ(3u, hge->Quads().size());
    const hgeQuad &a = hge->Quads()[0].quad, &q = hge->Quads()[1].quad, &b = hge->Quads()[2].quad;
    EXPECT_EQ(2.0f, a.v[0].x);                           // pre spacing scaled
    EXPECT_EQ(18.0f, a.v[1].x);
    EXPECT_EQ(22.0f, q.v[0].x);
    EXPECT_FLOAT_EQ(20.0f / 64.0f, q.v[0].tx);           // the "?" letter's picture
    EXPECT_EQ(24.0f, b.v[0].y);                          // line height times the scale
    for (const RecordedQuad &r : hge->Quads())
    {
        EXPECT_EQ(0xFFE0E0E0u, r.quad.v[3].col);
        EXPECT_EQ(0.0f, r.quad.v[2].z);
        EXPECT_EQ(6, r.quad.blend);
    }
    EXPECT_EQ(30.0f, font->GetStringWidth("AZ"));
    EXPECT_EQ(12.0f, font->GetHeight());                 // not scaled

    // state stays for the next text
    hge->ClearRecords();
    font->Render(0, 0, HGETEXT_LEFT, "B");
    EXPECT_EQ(0xFFE0E0E0u, hge->Quads().at(0).quad.v[0].col);
    EXPECT_EQ(12.0f, hge->Quads().at(0).quad.v[1].x);
}
