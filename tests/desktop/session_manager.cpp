// A session manager for the desktop tests, speaking XSMP as a desktop's session manager does at
// logout. It prints "SESSION_MANAGER=<address>" and then one line per event ("registered",
// "saved", "died"); each line read from stdin is a command:
//   logout  ask every client to save for a shutdown, then tell it to die once it has saved
//   cancel  ask for the save, then cancel the shutdown (the session goes on)
// Clients are accepted without authentication, and only on local sockets: the network listeners
// ICE opens as well are closed at once.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

struct Client {
    SmsConn sms = nullptr;
    IceConn ice = nullptr;
    bool registered = false;
};

std::vector<Client> clients;
bool cancelAfterSave = false;

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

Client* Find(SmsConn sms)
{
    for (Client& c : clients)
        if (c.sms == sms) return &c;
    return nullptr;
}

Status RegisterClient(SmsConn sms, SmPointer, char* previousId)
{
    char* id = SmsGenerateClientID(sms);
    const std::string fallback = "1test" + std::to_string(getpid());
    const Status status = SmsRegisterClientReply(sms, id ? id : const_cast<char*>(fallback.c_str()));
    if (id) free(id);
    if (previousId) free(previousId);
    if (Client* c = Find(sms)) c->registered = true;
    Say("registered");
    return status;
}

void InteractRequest(SmsConn sms, SmPointer, int) { SmsInteract(sms); }
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void Phase2Request(SmsConn sms, SmPointer) { SmsSaveYourselfPhase2(sms); }

void SaveYourselfDone(SmsConn sms, SmPointer, Bool success)
{
    Say(success ? "saved" : "saved (failed)");
    if (cancelAfterSave) {
        SmsShutdownCancelled(sms);
        Say("cancelled");
    } else {
        SmsDie(sms);
        Say("died");
    }
}

void CloseConnection(SmsConn sms, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    for (auto it = clients.begin(); it != clients.end(); ++it) {
        if (it->sms != sms) continue;
        IceConn ice = it->ice;
        clients.erase(it);
        SmsCleanUp(sms);
        IceSetShutdownNegotiation(ice, False);
        IceCloseConnection(ice);
        break;
    }
    Say("closed");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

void GetProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

Status NewClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = Phase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    // The connection's ICE side is known once accepted; the newest entry waits for it.
    if (!clients.empty() && !clients.back().sms) clients.back().sms = sms;
    return 1;
}

bool IsLocal(const char* address)
{
    return std::strncmp(address, "local/", 6) == 0 || std::strncmp(address, "unix/", 5) == 0;
}

Bool LocalHost(char* host) { return host && IsLocal(host) ? True : False; }

void AskToSave(bool cancel)
{
    cancelAfterSave = cancel;
    for (const Client& c : clients)
        if (c.registered) SmsSaveYourself(c.sms, SmSaveBoth, True, SmInteractStyleAny, False);
}

} // namespace

int main()
{
    char error[256] = "";
    if (!SmsInitialize("Korbalo-Tests", "1.0", NewClient, nullptr, LocalHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    std::vector<IceListenObj> local;
    for (int i = 0; i < listenCount; ++i) {
        char* address = IceGetListenConnectionString(listeners[i]);
        if (address && IsLocal(address)) {
            IceSetHostBasedAuthProc(listeners[i], LocalHost);
            local.push_back(listeners[i]);
        } else {
            close(IceGetListenConnectionNumber(listeners[i]));
        }
        free(address);
    }
    if (local.empty()) {
        std::fprintf(stderr, "no local ICE socket\n");
        return 1;
    }
    listenCount = static_cast<int>(local.size());
    listeners = local.data();
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    std::printf("SESSION_MANAGER=%s\n", address);
    std::fflush(stdout);
    free(address);

    std::string command;
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (const Client& c : clients)
            fds.push_back({IceConnectionNumber(c.ice), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) continue;

        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) return 0; // the test has gone
            command.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = command.find('\n')) != std::string::npos; command.erase(0, end + 1)) {
                const std::string line = command.substr(0, end);
                if (line == "logout") AskToSave(false);
                else if (line == "cancel") AskToSave(true);
            }
        }
        for (int i = 0; i < listenCount; ++i) {
            if (!(fds[1 + i].revents & POLLIN)) continue;
            IceAcceptStatus accepted;
            IceConn ice = IceAcceptConnection(listeners[i], &accepted);
            if (!ice || accepted != IceAcceptSuccess) continue;
            clients.push_back(Client{nullptr, ice, false});
            IceConnectStatus status;
            while ((status = IceConnectionStatus(ice)) == IceConnectPending) {
                if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) break;
            }
            if (status != IceConnectAccepted) {
                IceCloseConnection(ice);
                clients.pop_back();
            }
        }
        const std::size_t first = 1 + static_cast<std::size_t>(listenCount);
        std::vector<IceConn> ready;
        for (std::size_t i = first; i < fds.size(); ++i)
            if (fds[i].revents & (POLLIN | POLLHUP)) ready.push_back(clients[i - first].ice);
        for (IceConn ice : ready) {
            if (IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesSuccess) {
                for (auto it = clients.begin(); it != clients.end(); ++it) {
                    if (it->ice != ice) continue;
                    if (it->sms) SmsCleanUp(it->sms);
                    IceSetShutdownNegotiation(ice, False);
                    IceCloseConnection(ice);
                    clients.erase(it);
                    Say("closed");
                    break;
                }
            }
        }
    }
}
