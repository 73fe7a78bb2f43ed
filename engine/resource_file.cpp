// engine/resource_file.cpp - whole files into memory, and the engine's log file
#include "engine/resource_file.h"

#include <stdio.h>
#include <stdlib.h>

void *ReadWholeFile(const std::string &path, DWORD *size)
{
    if (size)
        *size = 0;
    if (path.empty())
        return 0;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    long length = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        length = ftell(f);
    if (length < 0 || length > 0x7FFFFFFE || fseek(f, 0, SEEK_SET) != 0)
    {
        fclose(f);   // a folder or a pipe has no length to load
        return 0;
    }
    unsigned char *data = (unsigned char *)malloc((size_t)length + 1);
    if (!data)
    {
        fclose(f);
        return 0;
    }
    size_t got = fread(data, 1, (size_t)length, f);
    fclose(f);
    if (got != (size_t)length)
    {
        free(data);
        return 0;
    }
    data[length] = 0;
    if (size)
        *size = (DWORD)length;
    return data;
}

void LogFileStart(const std::string &path)
{
    if (path.empty())
        return;
    FILE *f = fopen(path.c_str(), "w");
    if (f)
        fclose(f);
}

void LogFileAppend(const std::string &path, const char *line)
{
    if (path.empty() || !line)
        return;
    FILE *f = fopen(path.c_str(), "a");
    if (!f)
        return;
    fprintf(f, "%s\n", line);
    fclose(f);
}
