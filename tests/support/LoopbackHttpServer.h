#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP/1.1 server on 127.0.0.1 and an ephemeral port, in the test's own process, that
// serves scripted answers by request target (path and query), one connection at a time, and
// records every request it reads. Unscripted targets get 404. Every answer closes its
// connection. It also holds a second port that refuses every connection.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra header lines, "Name: value"
        bool stall = false;      // reads the request, then answers nothing until the client leaves
        bool withLength = true;  // false: no Content-Length, the body ends with the connection
    };
    static Answer ok(const std::string& body);
    static Answer status(int code, const std::string& body = "");
    static Answer redirect(const std::string& location, int code = 302);
    static Answer stall();

    struct Request {
        std::string method;
        std::string target;
        std::vector<std::string> headers;  // as received, without the line ends
        std::string body;
        // The value of the first header of that name (case-insensitive), or "".
        std::string header(const std::string& name) const;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // False when the sockets or the thread could not be made; error() says why.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    void answer(const std::string& target, const Answer& answer);

    // "http://127.0.0.1:<port><target>"; the target starts with '/'.
    std::string url(const std::string& target) const;
    // The same target on the port that refuses connections.
    std::string refusedUrl(const std::string& target) const;

    // Every request read so far, in arrival order.
    std::vector<Request> requests() const;

private:
    void serve();
    void handle(int connection);
    // Waits until the client closes the connection or the server stops.
    void waitForClose(int connection);

    int m_listener = -1;
    int m_refuser = -1;  // bound, never listening: connections to it are refused
    int m_stopPipe[2] = {-1, -1};
    uint16_t m_port = 0;
    uint16_t m_refusedPort = 0;
    std::string m_error;
    mutable std::mutex m_mutex;  // guards the answers and the requests
    std::map<std::string, Answer> m_answers;
    std::vector<Request> m_requests;
    std::thread m_thread;
};
