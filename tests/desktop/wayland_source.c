/* A hostile Wayland clipboard source for the desktop tests, through data control:
 *
 *   wayland_source endless TYPE      offers TYPE, whose bytes never end, beside text/plain
 *   wayland_source types COUNT WIDTH offers COUNT types of WIDTH characters beside text/plain
 *
 * text/plain gives "vom Testprogramm"; every other type gives its own name (endless: a pattern
 * for ever). The source holds the clipboard until another client takes it, then it ends. It prints
 * "offered" once the compositor has handled the selection. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

#include "wlr-data-control-unstable-v1-client.h"

enum { kMaxPipes = 64 };
static const char kText[] = "vom Testprogramm";

static struct wl_seat* seat;
static struct zwlr_data_control_manager_v1* manager;
static const char* endlessType;
static int pipes[kMaxPipes];
static int pipeCount;
static int cancelled;

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1);
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static void WriteAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= (size_t)n;
    }
}

static void Send(void* data, struct zwlr_data_control_source_v1* source, const char* type, int32_t fd)
{
    (void)data;
    (void)source;
    if (endlessType && strcmp(type, endlessType) == 0 && pipeCount < kMaxPipes) {
        fcntl(fd, F_SETFL, O_NONBLOCK);
        pipes[pipeCount++] = fd; /* written from the loop, for ever */
        return;
    }
    if (strcmp(type, "text/plain") == 0)
        WriteAll(fd, kText, sizeof kText - 1);
    else
        WriteAll(fd, type, strlen(type));
    close(fd);
}

/* Everything asked so far goes out, however long the compositor takes to read it: libwayland ends
 * a client whose requests do not fit its buffer. */
static void Flush(struct wl_display* display)
{
    while (wl_display_flush(display) < 0 && errno == EAGAIN) {
        /* what the compositor sends meanwhile is read, so that it never waits for us */
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0) return;
        struct pollfd wait = {wl_display_get_fd(display), POLLOUT | POLLIN, 0};
        poll(&wait, 1, -1);
        if (wait.revents & POLLIN)
            wl_display_read_events(display);
        else
            wl_display_cancel_read(display);
        wl_display_dispatch_pending(display);
    }
}

static void Cancelled(void* data, struct zwlr_data_control_source_v1* source)
{
    (void)data;
    (void)source;
    cancelled = 1;
}

int main(int argc, char** argv)
{
    if (argc < 3 || (strcmp(argv[1], "endless") != 0 && strcmp(argv[1], "types") != 0) ||
        (strcmp(argv[1], "types") == 0 && argc < 4)) {
        fprintf(stderr, "usage: %s endless TYPE | types COUNT WIDTH\n", argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    static const struct wl_registry_listener registryListener = {Global, GlobalRemove};
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "no seat or no data control\n");
        return 1;
    }

    struct zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(manager);
    static const struct zwlr_data_control_source_v1_listener sourceListener = {Send, Cancelled};
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, NULL);
    zwlr_data_control_source_v1_offer(source, "text/plain");
    if (strcmp(argv[1], "endless") == 0) {
        endlessType = argv[2];
        zwlr_data_control_source_v1_offer(source, endlessType);
    } else {
        const int count = atoi(argv[2]);
        const int width = atoi(argv[3]);
        char* type = malloc((size_t)width + 32);
        for (int i = 0; i < count; ++i) {
            /* "x/00042" padded with "a" to the width */
            int length = snprintf(type, 32, "x/%05d", i);
            while (length < width)
                type[length++] = 'a';
            type[length] = '\0';
            zwlr_data_control_source_v1_offer(source, type);
            Flush(display);
        }
        free(type);
    }
    struct zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
    zwlr_data_control_device_v1_set_selection(device, source);
    wl_display_roundtrip(display); /* fails where the compositor dropped the source over its own offer */
    printf("offered\n");
    fflush(stdout);

    static char pattern[64 * 1024];
    memset(pattern, 'e', sizeof pattern);
    while (!cancelled) {
        struct pollfd waits[1 + kMaxPipes];
        waits[0].fd = wl_display_get_fd(display);
        waits[0].events = POLLIN;
        for (int i = 0; i < pipeCount; ++i) {
            waits[1 + i].fd = pipes[i];
            waits[1 + i].events = POLLOUT;
        }
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0) goto dropped;
        wl_display_flush(display);
        if (poll(waits, (nfds_t)(1 + pipeCount), -1) < 0 && errno != EINTR) {
            wl_display_cancel_read(display);
            break;
        }
        if (waits[0].revents & POLLIN) {
            if (wl_display_read_events(display) < 0) break;
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) break;
        for (int i = 0; i < pipeCount; ++i) {
            if (!(waits[1 + i].revents & (POLLOUT | POLLERR | POLLHUP))) continue;
            const ssize_t n = write(pipes[i], pattern, sizeof pattern);
            if (n < 0 && errno != EAGAIN && errno != EINTR) { /* the reader closed its end */
                close(pipes[i]);
                pipes[i] = pipes[--pipeCount];
                waits[1 + i] = waits[1 + pipeCount];
                --i;
            }
        }
    }
dropped:
    wl_display_disconnect(display);
    return 0;
}
