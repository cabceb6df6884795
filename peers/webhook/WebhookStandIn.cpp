/*
 * Runs an httplib server on its own thread; its handler records each post and answers with the
 * configured status. The handler and the calling test share the record and the status under one
 * mutex. Start binds before the thread exists, and Stop joins the thread before the server is
 * freed.
 */
#include "peers/webhook/WebhookStandIn.h"

#include <httplib.h>

#include <chrono>

namespace Peers {

// Defined here, where httplib::Server is a complete type, as the unique_ptr member needs.
WebhookStandIn::WebhookStandIn() = default;

WebhookStandIn::~WebhookStandIn() {
    Stop();
}

bool WebhookStandIn::Start() {
    if (_server)
        return true;
    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(MaxBodyBytes);
    _server->Post(Path, [this](const httplib::Request& request, httplib::Response& response) {
        int status = 200;
        {
            // One lock covers both steps, so a post gets the status in force when it was recorded.
            std::lock_guard lock(_mutex);
            _received.push_back({request.path, request.get_header_value("Content-Type"), request.body});
            status = _answerStatus;
        }
        // The real service answers a taken message with a short plain "ok".
        response.status = status;
        response.set_content(status == 200 ? "ok" : "invalid_payload", "text/plain");
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        _server.reset();
        _port = 0;
        return false;
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void WebhookStandIn::Stop() {
    if (!_server)
        return;
    // Makes listen_after_bind return, without which the join would never end.
    _server->stop();
    if (_thread.joinable())
        _thread.join();
    _server.reset();
}

std::string WebhookStandIn::url() const {
    return "http://127.0.0.1:" + std::to_string(_port) + Path;
}

void WebhookStandIn::SetAnswerStatus(int status) {
    std::lock_guard lock(_mutex);
    _answerStatus = status;
}

std::vector<WebhookStandIn::Received> WebhookStandIn::received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

} // namespace Peers
