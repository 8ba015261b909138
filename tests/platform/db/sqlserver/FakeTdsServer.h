/*
 * Plays the server side of a SQL Server login on a loopback port so a test can see what
 * credentials a TDS client sends. The constructor binds and listens at once, so port() is valid
 * before any client connects. When asked to answer, it starts one background thread that runs
 * serve() a single time. serve() accepts one connection, reads two packets, replies to the first,
 * decodes the second into m_login under m_mutex and closes the connection. login() copies that
 * record under the same mutex, and the destructor raises m_stop so the thread's polling ends
 * before the join.
 */
#pragma once

#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fb::test {

/**
 * Just enough of a SQL Server on 127.0.0.1 to see what a TDS client logs in with: answers the
 * pre-login without encryption, reads the LOGIN7 packet, decodes user, password and database,
 * then hangs up. With answer == false it listens and never accepts, for login time-outs.
 */
class FakeTdsServer
{
public:
    // Filled only by serve(). received stays false unless a second packet, the login, arrives in
    // full, so the string fields are empty whenever no login was read.
    struct Login
    {
        bool received = false;
        QString userName;
        QString password;
        QString database;
    };

    explicit FakeTdsServer(bool answer = true)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for any free port, which getsockname reads back below, so several
        // tests never clash on a fixed port.
        address.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listener, 4);
        socklen_t length = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // The thread starts last, after the listener and m_port are ready, because serve() reaches
        // them through this. Without the thread, the backlog of 4 still lets clients finish their
        // TCP connect, but none gets a pre-login answer, so they wait into their login time-out.
        if (answer)
            m_thread = std::thread([this] { serve(); });
    }
    ~FakeTdsServer()
    {
        // Set before the join so that waitReadable() in the thread stops polling; a serve() that
        // is waiting for a client or a packet returns within one 100 ms poll.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    FakeTdsServer(const FakeTdsServer&) = delete;
    FakeTdsServer& operator=(const FakeTdsServer&) = delete;

    int port() const { return m_port; }
    Login login() const
    {
        // The lock pairs with the one in serve(), so a caller never sees the fields half written.
        // serve() writes them before it closes the client, so a client that has seen the hang-up
        // reads the full record.
        std::lock_guard lock(m_mutex);
        return m_login;
    }

private:
    bool waitReadable(int fd) const
    {
        // Polls in 100 ms slices, 100 of them (waited 0, 100, … 9900), about ten seconds in all,
        // checking m_stop between slices. false means time ran out or a stop was asked for, not
        // that the peer closed.
        for (int waited = 0; waited < 10000 && !m_stop; waited += 100) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0)
                return true;
        }
        return false;
    }
    bool readExactly(int fd, std::vector<unsigned char>& out, size_t count) const
    {
        // Fails as a whole on a time-out, on a closed peer (recv returning 0) or on an error. out
        // has already been resized to count by then, so its contents count only when true is
        // returned.
        out.resize(count);
        size_t done = 0;
        while (done < count) {
            if (!waitReadable(fd))
                return false;
            const ssize_t n = ::recv(fd, out.data() + done, count - done, 0);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    bool readPacket(int fd, std::vector<unsigned char>& body) const
    {
        std::vector<unsigned char> header;
        if (!readExactly(fd, header, 8))
            return false;
        // Bytes 2 and 3 of the TDS header hold the whole packet length big-endian, header
        // included: 0x00, 0x1A gives 26, leaving 18 body bytes. A length under 8 cannot cover its
        // own header and is refused.
        const size_t length = (size_t(header[2]) << 8) | header[3];
        return length >= 8 && readExactly(fd, body, length - 8);
    }
    // entry is the position of a LOGIN7 offset/length pair: two little-endian bytes of offset into
    // body, then two bytes giving the length in UTF-16 code units. Bytes 5E 00 06 00 at entry give
    // offset 94 and 6 characters, read from bytes 94 to 105. Reading stops at the end of body, so
    // a short packet yields a cut-short string instead of an out-of-range read.
    static QString utf16At(const std::vector<unsigned char>& body, size_t entry, bool password)
    {
        if (body.size() < entry + 4)
            return {};
        const size_t offset = body[entry] | (size_t(body[entry + 1]) << 8);
        const size_t chars = body[entry + 2] | (size_t(body[entry + 3]) << 8);
        QString text;
        for (size_t i = 0; i < chars && offset + 2 * i + 1 < body.size(); ++i) {
            unsigned char lo = body[offset + 2 * i];
            unsigned char hi = body[offset + 2 * i + 1];
            if (password) {
                // LOGIN7 hides the password: nibbles swapped, then XOR 0xA5.
                lo = static_cast<unsigned char>(((lo ^ 0xA5) >> 4) | (((lo ^ 0xA5) & 0x0F) << 4));
                hi = static_cast<unsigned char>(((hi ^ 0xA5) >> 4) | (((hi ^ 0xA5) & 0x0F) << 4));
            }
            // Low byte first, as UTF-16LE stores each code unit.
            text += QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
        return text;
    }
    void serve()
    {
        // With nobody connecting, serve() gives up after the ten-second wait or when the
        // destructor asks it to stop.
        if (!waitReadable(m_listener))
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        std::vector<unsigned char> body;
        // The first packet is taken to be the pre-login; its content is not inspected.
        if (readPacket(client, body)) {
            // Pre-login answer: VERSION, ENCRYPTION = not supported, terminator.
            const unsigned char reply[] = {0x04, 0x01, 0x00, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x00,
                                           0x00, 0x0B, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00, 0x01,
                                           0xFF, 0x0F, 0x00, 0x07, 0xD0, 0x00, 0x00, 0x02};
            ::send(client, reply, sizeof(reply), MSG_NOSIGNAL);
            // body is reused here, because readExactly resizes it to the login packet's length.
            if (readPacket(client, body)) {
                std::lock_guard lock(m_mutex);
                m_login.received = true;
                // 40, 44 and 68 are where LOGIN7 keeps the offset/length pairs for user name,
                // password and database; only the password is stored hidden.
                m_login.userName = utf16At(body, 40, false);
                m_login.password = utf16At(body, 44, true);
                m_login.database = utf16At(body, 68, false);
            }
        }
        ::close(client);
    }

    int m_listener = -1;
    int m_port = 0;
    // Atomic because the destructor writes it on the test's thread while serve() reads it on its
    // own.
    std::atomic<bool> m_stop{false};
    // Not joinable when the server was made not to answer, which is why the destructor checks
    // before joining.
    std::thread m_thread;
    mutable std::mutex m_mutex;
    Login m_login;
};

} // namespace fb::test
