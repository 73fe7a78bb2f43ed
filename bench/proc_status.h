// bench/proc_status.h - one field of a process's status file, in kilobytes (VmRSS now, VmHWM the peak)
#ifndef BENCH_PROC_STATUS_H
#define BENCH_PROC_STATUS_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// -1 when the file cannot be read or holds no such field; statusPath is "/proc/self/status" or
// "/proc/PID/status"
inline long StatusKilobytes(const char *statusPath, const char *field)
{
    FILE *f = fopen(statusPath, "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    size_t n = strlen(field);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, field, n) == 0 && line[n] == ':')
            kb = atol(line + n + 1);
    fclose(f);
    return kb;
}

#endif
