// fuzz/fuzz_common.h - what the fuzz targets share: a scratch folder for the files a target reads, and a
// cursor that takes the fuzzer's bytes apart into small choices and pieces
#ifndef FUZZ_FUZZ_COMMON_H
#define FUZZ_FUZZ_COMMON_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

// a fresh folder in memory-backed storage when there is one; it lasts for the run
inline std::string ScratchFolder(const char *name)
{
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + name + "_XXXXXX";
    std::string folder(pattern);
    if (!mkdtemp(&folder[0]))
    {
        fprintf(stderr, "cannot make %s\n", pattern.c_str());
        abort();
    }
    return folder;
}

// writes bytes as the whole file; a file that cannot be written ends the run, since a target that reads
// an old file would fuzz nothing
inline void WriteWholeFile(const std::string &path, const void *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || (size && fwrite(data, 1, size, f) != size) || fclose(f) != 0)
    {
        fprintf(stderr, "cannot write %s\n", path.c_str());
        abort();
    }
}

// the whole file, empty when it cannot be read
inline std::string ReadWhole(const std::string &path)
{
    std::string bytes;
    if (FILE *f = fopen(path.c_str(), "rb"))
    {
        char buffer[65536];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        fclose(f);
    }
    return bytes;
}

// the fuzzer's bytes read front to back; past the end every read gives 0 or nothing
struct FuzzCursor
{
    const uint8_t *data;
    size_t size;
    size_t pos;

    FuzzCursor(const uint8_t *d, size_t n) : data(d), size(n), pos(0) {}
    bool More() const { return pos < size; }
    uint8_t Byte() { return pos < size ? data[pos++] : 0; }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++)
            v |= (uint32_t)Byte() << (8 * i);
        return v;
    }
    // a piece of at most limit bytes: its length comes first
    std::string Piece(size_t limit)
    {
        size_t n = Byte();
        n |= (size_t)Byte() << 8;
        if (n > limit)
            n %= limit + 1;
        if (n > size - pos)
            n = size - pos;
        std::string s((const char *)data + pos, n);
        pos += n;
        return s;
    }
    std::string Rest()
    {
        std::string s((const char *)data + pos, size - pos);
        pos = size;
        return s;
    }
};

#endif
