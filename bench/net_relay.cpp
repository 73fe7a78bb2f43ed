// bench/net_relay.cpp - the server's relay of 31 honest clients with and without one flooding client, a
// plain ENet relay of the same clients, and the idle server beside a bare ENet host. every server runs in
// a child process of its own, so its processor time and memory are its own
#include "server/server.h"
#include "bench/proc_status.h"

#include <enet/enet.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <thread>
#include <vector>

static const int HONEST_CLIENTS = 31;       // the 32nd slot is the flooder's
static const int STATES_PER_SECOND = 30;
static const int RUN_SECONDS = 5;
static const int IDLE_SECONDS = 5;

static long long NowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

static unsigned short FreePort()
{
    ENetAddress a;
    a.host = ENET_HOST_ANY;
    a.port = 0;
    ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    enet_socket_bind(s, &a);
    enet_socket_get_address(s, &a);
    enet_socket_destroy(s);
    return a.port;
}

// ---- the programs measured, each the whole of a child process ----

static void ServerChild(unsigned short port, const char *outputFile)
{
    serverOutput = fopen(outputFile, "w");
    consoleFd = -1;                          // no console: the server runs on without one
    if (!StartServer(port, "127.0.0.1"))
        _exit(1);
    for (;;)
        ServerPass(-1);
}

static ENetHost *LoopbackHost(unsigned short port)
{
    ENetAddress a;
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    return enet_host_create(&a, 32, 2, 0, 0);
}

// a relay that knows nothing of slots: every message on channel 1 goes to every other peer
static void PlainRelayChild(unsigned short port)
{
    ENetHost *host = LoopbackHost(port);
    for (;;)
    {
        ENetEvent e;
        if (enet_host_service(host, &e, 1000) <= 0)
            continue;
        if (e.type == ENET_EVENT_TYPE_CONNECT)
        {
            // an answer on the slot message's shape, so the clients start the same way as with the server
            unsigned char slot[5] = { ID_PLAYER_SLOT, 0, 0, 0, 0 };
            enet_peer_send(e.peer, 1, enet_packet_create(slot, 5, ENET_PACKET_FLAG_RELIABLE));
            enet_host_flush(host);
        }
        else if (e.type == ENET_EVENT_TYPE_RECEIVE)
        {
            if (e.channelID == 1)
                for (size_t i = 0; i < host->peerCount; i++)
                {
                    ENetPeer *p = &host->peers[i];
                    if (p != e.peer && p->state == ENET_PEER_STATE_CONNECTED)
                        enet_peer_send(p, 1, enet_packet_create(e.packet->data, e.packet->dataLength,
                                                                ENET_PACKET_FLAG_RELIABLE));
                }
            enet_packet_destroy(e.packet);
            enet_host_flush(host);
        }
    }
}

static void BareHostChild(unsigned short port)
{
    ENetHost *host = LoopbackHost(port);
    for (;;)
    {
        ENetEvent e;
        enet_host_service(host, &e, 1000);
    }
}

// runs this program again as one of the measured ones, in a fresh process whose memory is its own
static pid_t Spawn(const char *role, unsigned short port, const char *outputFile = "/dev/null")
{
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0)
    {
        std::string portText = std::to_string(port);
        execl("/proc/self/exe", "bench_net", role, portText.c_str(), outputFile, (char *)0);
        _exit(127);
    }
    return pid;
}

// true when this process was started as one of the measured programs (it then never returns)
static bool RunRole(int argc, char **argv)
{
    if (argc < 4 || argv[1][0] != '-')
        return false;
    enet_initialize();
    unsigned short port = (unsigned short)atoi(argv[2]);
    std::string role = argv[1];
    if (role == "--server")
        ServerChild(port, argv[3]);
    else if (role == "--plain-relay")
        PlainRelayChild(port);
    else if (role == "--bare-host")
        BareHostChild(port);
    _exit(2);
}

static void Stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, 0, 0);
}

// ---- what is read from a child ----

static double CpuSecondsOf(pid_t pid)
{
    clockid_t clock;
    timespec ts;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return 0;
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

static long StatusKilobytes(pid_t pid, const char *field)
{
    return StatusKilobytes(("/proc/" + std::to_string(pid) + "/status").c_str(), field);
}

// processor seconds of each thread of the process, in the order the threads were made
static std::vector<double> ThreadCpuOf(pid_t pid)
{
    std::vector<std::pair<long, double>> threads;
    std::string base = "/proc/" + std::to_string(pid) + "/task";
    DIR *d = opendir(base.c_str());
    if (!d)
        return {};
    while (dirent *e = readdir(d))
    {
        if (e->d_name[0] == '.')
            continue;
        FILE *f = fopen((base + "/" + e->d_name + "/stat").c_str(), "r");
        if (!f)
            continue;
        char line[1024];
        if (fgets(line, sizeof line, f))
        {
            const char *after = strrchr(line, ')');   // the name may hold blanks
            unsigned long utime = 0, stime = 0;
            if (after && sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                                &stime) == 2)
                threads.push_back({ atol(e->d_name), (utime + stime) / (double)sysconf(_SC_CLK_TCK) });
        }
        fclose(f);
    }
    closedir(d);
    std::sort(threads.begin(), threads.end());
    std::vector<double> cpu;
    for (auto &t : threads)
        cpu.push_back(t.second);
    return cpu;
}

// context switches of every thread: how often the process went to sleep and woke again
static long long WakesOf(pid_t pid)
{
    std::string base = "/proc/" + std::to_string(pid) + "/task";
    DIR *d = opendir(base.c_str());
    if (!d)
        return 0;
    long long total = 0;
    while (dirent *e = readdir(d))
    {
        if (e->d_name[0] == '.')
            continue;
        FILE *f = fopen((base + "/" + e->d_name + "/status").c_str(), "r");
        if (!f)
            continue;
        char line[256];
        while (fgets(line, sizeof line, f))
            if (strncmp(line, "voluntary_ctxt_switches:", 24) == 0)
                total += atoll(line + 24);
        fclose(f);
    }
    closedir(d);
    return total;
}

// datagrams the kernel dropped for a full receive buffer: at the socket bound to port, and at every
// other udp socket of the machine (the clients' among them)
static void UdpDrops(unsigned short port, long long &atPort, long long &elsewhere)
{
    atPort = elsewhere = 0;
    FILE *f = fopen("/proc/net/udp", "r");
    if (!f)
        return;
    char line[512];
    if (!fgets(line, sizeof line, f))   // the column names
        line[0] = 0;
    while (fgets(line, sizeof line, f))
    {
        unsigned int localPort = 0;
        const char *colon = strchr(line, ':');
        colon = colon ? strchr(colon + 1, ':') : 0;    // after "sl:", the local address's port
        if (!colon || sscanf(colon + 1, "%x", &localPort) != 1)
            continue;
        long long drops = 0;                // the last column
        for (char *t = strtok(line, " \t\n"); t; t = strtok(0, " \t\n"))
            drops = atoll(t);
        (localPort == port ? atPort : elsewhere) += drops;
    }
    fclose(f);
}

static long CountLines(const char *file)
{
    FILE *f = fopen(file, "r");
    if (!f)
        return -1;
    long lines = 0;
    for (int c; (c = fgetc(f)) != EOF;)
        lines += c == '\n';
    fclose(f);
    return lines;
}

// ---- the clients, in this process ----

struct Result
{
    long long sent = 0, received = 0;
    std::vector<long long> latencies;        // sorted once the run is over
    double serverCpu = 0;                    // the relaying process's processor seconds over the run
    std::vector<double> threadCpu;           // the same by thread
    long peakKilobytes = 0;
    long long floodSent = 0;
    double floodCutOffAfter = -1;            // seconds from its first message to its cut-off; -1: never
    long printedLines = -1;
    long long serverDrops = 0, otherDrops = 0;   // datagrams the kernel dropped over the run
};

static RakClientInterface *NewClient(unsigned short port, const char *name)
{
    RakClientInterface *c = RakNetworkFactory::GetRakClientInterface();
    unsigned char data[STATIC_CLIENT_DATA_LENGTH];
    BuildStaticClientData(data, name);
    c->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)data, sizeof data);
    c->Connect("127.0.0.1", port, 0, 0, 0);
    return c;
}

// waits for every client's slot message; the slot of each, NO_SLOT when refused
static std::vector<int> TakeSlots(const std::vector<RakClientInterface *> &clients)
{
    std::vector<int> slots(clients.size(), -1);
    long long giveUp = NowMicros() + 5000000;
    for (size_t ready = 0; ready < clients.size() && NowMicros() < giveUp;)
    {
        ready = 0;
        for (size_t i = 0; i < clients.size(); i++)
        {
            while (Packet *p = clients[i]->Receive())
            {
                SlotMessage m;
                if (slots[i] < 0 && ReadSlotMessage(p, ID_PLAYER_SLOT, m))
                    slots[i] = m.slot;
                clients[i]->DeallocatePacket(p);
            }
            ready += slots[i] >= 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (RakClientInterface *c : clients)
        while (Packet *p = c->Receive())
            c->DeallocatePacket(p);
    return slots;
}

// sends well-formed player states in another slot's name as fast as the layer takes them
static void Flood(RakClientInterface *c, int slot, std::atomic<bool> *stop, Result *r, long long runStart)
{
    PlayerStateMessage m = {};
    m.index = (slot + 1) % MAX_PLAYERS;
    unsigned char out[PLAYER_STATE_LENGTH];
    BuildPlayerState(out, m);
    while (!*stop)
    {
        if (c->Send((const char *)out, sizeof out, HIGH_PRIORITY, RELIABLE_ORDERED, 1))
            r->floodSent++;
        else if (!c->IsConnected())
        {
            r->floodCutOffAfter = (NowMicros() - runStart) / 1e6;
            break;
        }
        while (Packet *p = c->Receive())
            c->DeallocatePacket(p);
    }
}

// 31 clients of the layer, each sending 30 player states a second with its send time inside, and a
// flooder when asked; relay is the child process that relays them
static Result RunClients(unsigned short port, pid_t relay, bool withFlood)
{
    Result r;
    std::vector<RakClientInterface *> clients;
    for (int i = 0; i < HONEST_CLIENTS; i++)
        clients.push_back(NewClient(port, ("bench" + std::to_string(i)).c_str()));
    std::vector<int> slots = TakeSlots(clients);
    RakClientInterface *flooder = 0;
    int flooderSlot = 0;
    if (withFlood)
    {
        flooder = NewClient(port, "flooder");
        flooderSlot = TakeSlots({ flooder })[0];
    }

    const long long period = 1000000 / STATES_PER_SECOND;
    long long start = NowMicros(), end = start + RUN_SECONDS * 1000000LL;
    double cpu0 = CpuSecondsOf(relay);
    std::vector<double> threads0 = ThreadCpuOf(relay);
    long long serverDrops0, otherDrops0;
    UdpDrops(port, serverDrops0, otherDrops0);
    std::atomic<bool> stopFlood(false);
    std::thread flood;
    if (flooder)
        flood = std::thread(Flood, flooder, flooderSlot, &stopFlood, &r, start);
    std::vector<long long> nextSend(HONEST_CLIENTS);
    for (int i = 0; i < HONEST_CLIENTS; i++)
        nextSend[i] = start + period * i / HONEST_CLIENTS;   // spread over the period, as real programs are
    while (NowMicros() < end + 300000)
    {
        long long now = NowMicros();
        if (now >= end)
            stopFlood = true;
        for (int i = 0; i < HONEST_CLIENTS && now < end; i++)
            if (now >= nextSend[i])
            {
                PlayerStateMessage m = {};
                m.index = slots[i] == NO_SLOT ? 0 : slots[i];
                m.money = (int)(now - start);
                unsigned char out[PLAYER_STATE_LENGTH];
                BuildPlayerState(out, m);
                if (clients[i]->Send((const char *)out, sizeof out, HIGH_PRIORITY, RELIABLE_ORDERED, 1))
                    r.sent++;
                nextSend[i] += period;
            }
        for (RakClientInterface *c : clients)
            while (Packet *p = c->Receive())
            {
                PlayerStateMessage m;
                if (ReadPlayerState(p, m))
                {
                    r.received++;
                    r.latencies.push_back(NowMicros() - start - m.money);
                }
                c->DeallocatePacket(p);
            }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::sort(r.latencies.begin(), r.latencies.end());
    r.serverCpu = CpuSecondsOf(relay) - cpu0;
    r.threadCpu = ThreadCpuOf(relay);
    for (size_t i = 0; i < r.threadCpu.size() && i < threads0.size(); i++)
        r.threadCpu[i] -= threads0[i];
    UdpDrops(port, r.serverDrops, r.otherDrops);
    r.serverDrops -= serverDrops0;
    r.otherDrops -= otherDrops0;
    r.peakKilobytes = StatusKilobytes(relay, "VmHWM");
    stopFlood = true;
    if (flood.joinable())
        flood.join();
    if (flooder)
    {
        flooder->Disconnect(0);
        RakNetworkFactory::DestroyRakClientInterface(flooder);
    }
    for (RakClientInterface *c : clients)
    {
        c->Disconnect(0);
        RakNetworkFactory::DestroyRakClientInterface(c);
    }
    return r;
}

static long long P50(const Result &r) { return r.latencies.empty() ? 0 : r.latencies[r.latencies.size() / 2]; }
static long long P99(const Result &r) { return r.latencies.empty() ? 0 : r.latencies[r.latencies.size() * 99 / 100]; }
static double Delivered(const Result &r)
{
    long long expected = r.sent * (HONEST_CLIENTS - 1);
    return 100.0 * r.received / (expected ? expected : 1);
}
static double MicrosPerRecord(const Result &r) { return r.received ? r.serverCpu * 1e6 / r.received : 0.0; }

static void Report(const char *what, const Result &r)
{
    printf("  %-26s delivered %lld of %lld (%.2f%%); latency us: p50 %lld, p99 %lld, max %lld; "
           "relay cpu %.3f s, %.2f us per delivered record",
           what, r.received, r.sent * (HONEST_CLIENTS - 1), Delivered(r), P50(r), P99(r),
           r.latencies.empty() ? 0 : r.latencies.back(), r.serverCpu, MicrosPerRecord(r));
    if (r.threadCpu.size() > 1)
    {
        printf(" (by thread:");
        for (double t : r.threadCpu)
            printf(" %.2f", t);
        printf(")");
    }
    printf("; peak memory %.1f MB; datagrams the kernel dropped at the relay %lld, elsewhere %lld\n",
           r.peakKilobytes / 1024.0, r.serverDrops, r.otherDrops);
}

static Result RunServer(bool withFlood)
{
    char output[] = "/tmp/bench_net_server_XXXXXX";
    int fd = mkstemp(output);
    close(fd);
    unsigned short port = FreePort();
    pid_t server = Spawn("--server", port, output);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Result r = RunClients(port, server, withFlood);
    Stop(server);
    r.printedLines = CountLines(output);
    unlink(output);
    return r;
}

static Result RunPlainRelay()
{
    unsigned short port = FreePort();
    pid_t relay = Spawn("--plain-relay", port);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Result r = RunClients(port, relay, false);
    Stop(relay);
    return r;
}

static std::string LoadAverage()
{
    char text[128] = "?";
    if (FILE *f = fopen("/proc/loadavg", "r"))
    {
        if (!fgets(text, sizeof text, f))
            text[0] = 0;
        fclose(f);
    }
    text[strcspn(text, "\n")] = 0;
    return text;
}

template <typename F> static double Median(const std::vector<Result> &runs, F value)
{
    std::vector<double> v;
    for (const Result &r : runs)
        v.push_back((double)value(r));
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

static void Summary(const char *what, const std::vector<Result> &runs)
{
    printf("  %-26s p50 %.0f us, p99 %.0f us, delivered %.2f%%, %.2f us of relay cpu per record, peak memory "
           "%.1f MB\n",
           what, Median(runs, P50), Median(runs, P99), Median(runs, Delivered), Median(runs, MicrosPerRecord),
           Median(runs, [](const Result &r) { return r.peakKilobytes; }) / 1024.0);
}

int main(int argc, char **argv)
{
    if (RunRole(argc, argv))
        return 0;
    // rounds of the three relay runs; the medians over them stand against a machine shared with others
    int rounds = argc > 1 ? atoi(argv[1]) : 3;
    if (rounds < 1)
        rounds = 1;
    enet_initialize();
    signal(SIGPIPE, SIG_IGN);
    printf("load average at the start: %s\n", LoadAverage().c_str());

    // idle: nobody connected, the server and a bare ENet host side by side over the same seconds
    unsigned short idlePort = FreePort(), barePort = FreePort();
    pid_t idleServer = Spawn("--server", idlePort);
    pid_t bareHost = Spawn("--bare-host", barePort);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    double serverCpu0 = CpuSecondsOf(idleServer), bareCpu0 = CpuSecondsOf(bareHost);
    long long serverWakes0 = WakesOf(idleServer), bareWakes0 = WakesOf(bareHost);
    long long wall0 = NowMicros();
    std::this_thread::sleep_for(std::chrono::seconds(IDLE_SECONDS));
    double wall = (NowMicros() - wall0) / 1e6;
    double serverIdle = (CpuSecondsOf(idleServer) - serverCpu0) / wall;
    double bareIdle = (CpuSecondsOf(bareHost) - bareCpu0) / wall;
    long long serverWakes = WakesOf(idleServer) - serverWakes0, bareWakes = WakesOf(bareHost) - bareWakes0;
    Stop(idleServer);
    Stop(bareHost);
    printf("idle, nobody connected, %d s: quob-server %.4f%% of one processor, %.1f wakes/s; "
           "bare ENet host blocking in its service call %.4f%%, %.1f wakes/s\n",
           IDLE_SECONDS, serverIdle * 100, serverWakes / wall, bareIdle * 100, bareWakes / wall);

    printf("%d honest clients, %d player states per second each, %d s a run\n", HONEST_CLIENTS, STATES_PER_SECOND,
           RUN_SECONDS);
    std::vector<Result> plain, flooded, viaEnet;
    for (int round = 1; round <= rounds; round++)
    {
        printf("round %d (load average %s)\n", round, LoadAverage().c_str());
        plain.push_back(RunServer(false));
        Report("quob-server relay:", plain.back());
        flooded.push_back(RunServer(true));
        Report("quob-server, one flooding:", flooded.back());
        viaEnet.push_back(RunPlainRelay());
        Report("plain ENet relay:", viaEnet.back());
        const Result &f = flooded.back();
        printf("  flooder: sent %lld records (%.0f a second) in another slot's name; ", f.floodSent,
               f.floodSent / (f.floodCutOffAfter > 0 ? f.floodCutOffAfter : (double)RUN_SECONDS));
        if (f.floodCutOffAfter >= 0)
            printf("cut off after %.2f s; ", f.floodCutOffAfter);
        else
            printf("never cut off; ");
        printf("the server printed %ld lines in all\n", f.printedLines);
        fflush(stdout);
    }
    printf("medians of %d rounds (load average at the end %s):\n", rounds, LoadAverage().c_str());
    Summary("quob-server relay:", plain);
    Summary("quob-server, one flooding:", flooded);
    Summary("plain ENet relay:", viaEnet);
    double enetPerRecord = Median(viaEnet, MicrosPerRecord);
    printf("  flooded p50 / unflooded p50: %.2f; relay cpu per record, quob-server / plain ENet: %.2f\n",
           Median(plain, P50) > 0 ? Median(flooded, P50) / Median(plain, P50) : 0.0,
           enetPerRecord > 0 ? Median(plain, MicrosPerRecord) / enetPerRecord : 0.0);
    enet_deinitialize();
    return 0;
}
