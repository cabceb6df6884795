// The only translation unit that includes Beast and Asio: they are slow to compile.
#include "platform/WebSocketTransport.h"

#include "engine/Log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <exception>
#include <thread>
#include <type_traits>

namespace Platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// Bounds the TCP connect, the TLS and websocket handshakes and the closing handshake, so a
// peer that stops answering cannot hold the link open forever.
constexpr auto HandshakeTimeout = std::chrono::seconds(20);

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

class LinkOwner {
public:
    virtual void LinkOpened(std::uint64_t id) = 0;
    virtual void LinkText(std::uint64_t id, std::string text) = 0;
    virtual void LinkClosed(std::uint64_t id, std::string reason, bool failed) = 0;

protected:
    ~LinkOwner() = default;
};

class Link {
public:
    virtual ~Link() = default;
    virtual void Start() = 0;
    virtual void Send(std::string text) = 0;
    virtual void Close() = 0;
    // Drops the link at once and raises nothing more.
    virtual void Abort() = 0;
};

// One websocket connection. Its handlers hold it alive; all of it runs on the transport's thread.
template <class Stream>
class LinkImpl final : public Link, public std::enable_shared_from_this<LinkImpl<Stream>> {
public:
    static constexpr bool Secure = std::is_same_v<Stream, TlsStream>;

    template <class... StreamArgs>
    LinkImpl(LinkOwner& owner, std::uint64_t id, WebSocketAddress address, std::size_t maxMessageBytes,
             asio::io_context& io, StreamArgs&... streamArgs)
        : _owner(owner), _id(id), _address(std::move(address)), _maxMessageBytes(maxMessageBytes),
          _resolver(io), _ws(io, streamArgs...) {
        _ws.read_message_max(maxMessageBytes);
    }

    void Start() override {
        _resolver.async_resolve(
            _address.Host, std::to_string(_address.Port),
            [self = this->shared_from_this()](ErrorCode ec, tcp::resolver::results_type results) {
                self->OnResolved(ec, std::move(results));
            });
    }

    void Send(std::string text) override {
        if (_finished) {
            return;
        }
        _outbox.push_back(std::move(text));
        if (_open && !_writing && !_closing) {
            WriteNext();
        }
    }

    void Close() override {
        if (_finished) {
            return;
        }
        _closeWanted = true;
        if (!_open) {
            Finish("closed", false);
        } else if (!_writing) {
            StartClose();
        }
    }

    void Abort() override {
        _finished = true;
        Drop();
    }

private:
    void OnResolved(ErrorCode ec, tcp::resolver::results_type results) {
        if (_finished) {
            return;
        }
        if (ec) {
            Finish(ec.message(), true);
            return;
        }
        beast::get_lowest_layer(_ws).expires_after(HandshakeTimeout);
        beast::get_lowest_layer(_ws).async_connect(
            results, [self = this->shared_from_this()](ErrorCode connectError, const tcp::endpoint&) {
                self->OnConnected(connectError);
            });
    }

    void OnConnected(ErrorCode ec) {
        if (_finished) {
            return;
        }
        if (ec) {
            Finish(ec.message(), true);
            return;
        }
        if constexpr (Secure) {
            // Beast sets neither the server name nor the check of the certificate against it.
            auto& tls = _ws.next_layer();
            if (!SSL_set_tlsext_host_name(tls.native_handle(), _address.Host.c_str())) {
                Finish("cannot set the TLS server name", true);
                return;
            }
            ErrorCode verifyError;
            tls.set_verify_mode(ssl::verify_peer, verifyError);
            if (!verifyError) {
                tls.set_verify_callback(ssl::host_name_verification(_address.Host), verifyError);
            }
            if (verifyError) {
                Finish(verifyError.message(), true);
                return;
            }
            beast::get_lowest_layer(_ws).expires_after(HandshakeTimeout);
            tls.async_handshake(ssl::stream_base::client,
                                [self = this->shared_from_this()](ErrorCode tlsError) {
                                    if (self->_finished) {
                                        return;
                                    }
                                    if (tlsError) {
                                        self->Finish(tlsError.message(), true);
                                        return;
                                    }
                                    self->StartHandshake();
                                });
        } else {
            StartHandshake();
        }
    }

    void StartHandshake() {
        beast::get_lowest_layer(_ws).expires_never();
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        timeouts.handshake_timeout = HandshakeTimeout;
        _ws.set_option(timeouts);
        const bool literalV6 = _address.Host.find(':') != std::string::npos;
        const std::string host =
            (literalV6 ? "[" + _address.Host + "]" : _address.Host) + ":" + std::to_string(_address.Port);
        _ws.async_handshake(host, _address.Target,
                            [self = this->shared_from_this()](ErrorCode ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(ErrorCode ec) {
        if (_finished) {
            return;
        }
        if (ec) {
            Finish(ec.message(), true);
            return;
        }
        _open = true;
        _ws.text(true);
        _owner.LinkOpened(_id);
        if (_finished) {
            return;
        }
        ReadNext();
        if (!_outbox.empty()) {
            WriteNext();
        } else if (_closeWanted) {
            StartClose();
        }
    }

    void ReadNext() {
        _ws.async_read(_buffer,
                       [self = this->shared_from_this()](ErrorCode ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(ErrorCode ec) {
        if (_finished) {
            return;
        }
        if (ec) {
            if (ec == websocket::error::closed) {
                Finish("transport close", false);
            } else if (ec == websocket::error::message_too_big) {
                const std::string reason =
                    "a message is larger than " + std::to_string(_maxMessageBytes) + " bytes";
                Engine::Log::Warning("websocket: " + reason + "; the link is dropped");
                Finish(reason, true);
            } else {
                Finish(ec.message(), true);
            }
            return;
        }
        const bool text = _ws.got_text();
        std::string message = beast::buffers_to_string(_buffer.data());
        _buffer.consume(_buffer.size());
        if (text) {
            // Binary frames carry attachments, which nothing we speak uses.
            _owner.LinkText(_id, std::move(message));
            if (_finished) {
                return;
            }
        }
        ReadNext();
    }

    void WriteNext() {
        _writing = true;
        _ws.async_write(
            asio::buffer(_outbox.front()),
            [self = this->shared_from_this()](ErrorCode ec, std::size_t) { self->OnWritten(ec); });
    }

    void OnWritten(ErrorCode ec) {
        _writing = false;
        if (_finished) {
            return;
        }
        if (ec) {
            Finish(ec.message(), true);
            return;
        }
        _outbox.pop_front();
        if (!_outbox.empty()) {
            WriteNext();
        } else if (_closeWanted) {
            StartClose();
        }
    }

    void StartClose() {
        if (_closing) {
            return;
        }
        _closing = true;
        _ws.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](ErrorCode) { self->Finish("closed", false); });
    }

    void Drop() {
        _resolver.cancel();
        beast::get_lowest_layer(_ws).close();
    }

    void Finish(std::string reason, bool failed) {
        if (_finished) {
            return;
        }
        _finished = true;
        Drop();
        _owner.LinkClosed(_id, std::move(reason), failed);
    }

    LinkOwner& _owner;
    std::uint64_t _id = 0;
    WebSocketAddress _address;
    std::size_t _maxMessageBytes;
    tcp::resolver _resolver;
    Stream _ws;
    beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;
    bool _open = false;
    bool _writing = false;
    bool _closeWanted = false;
    bool _closing = false;
    bool _finished = false;
};

class BeastTransport final : public WebSocketTransport, public LinkOwner {
public:
    BeastTransport(Events events, std::size_t maxMessageBytes)
        : _events(std::move(events)), _maxMessageBytes(maxMessageBytes) {
        _thread = std::thread([this] { Run(); });
    }

    ~BeastTransport() override {
        _work.reset();
        _io.stop();
        _thread.join();
        if (_link) {
            _link->Abort();
        }
        _link.reset();
    }

    void Open(WebSocketAddress address) override {
        asio::post(_io, [this, address = std::move(address)]() mutable {
            if (_link) {
                _link->Abort();
            }
            ++_linkId;
            if (address.Secure) {
                _link = std::make_shared<LinkImpl<TlsStream>>(*this, _linkId, std::move(address),
                                                              _maxMessageBytes, _io, Tls());
            } else {
                _link = std::make_shared<LinkImpl<PlainStream>>(*this, _linkId, std::move(address),
                                                                _maxMessageBytes, _io);
            }
            _link->Start();
        });
    }

    void Send(std::string text) override {
        asio::post(_io, [this, text = std::move(text)]() mutable {
            if (_link) {
                _link->Send(std::move(text));
            }
        });
    }

    void Close() override {
        asio::post(_io, [this] {
            if (_link) {
                _link->Close();
            }
        });
    }

    void Post(std::function<void()> action) override { asio::post(_io, std::move(action)); }

    void StartTimer(std::chrono::milliseconds delay) override {
        asio::post(_io, [this, delay] {
            const std::uint64_t generation = ++_timerGeneration;
            _timer.expires_after(delay);
            _timer.async_wait([this, generation](ErrorCode ec) {
                if (!ec && generation == _timerGeneration && _events.TimerExpired) {
                    _events.TimerExpired();
                }
            });
        });
    }

    void StopTimer() override {
        asio::post(_io, [this] {
            ++_timerGeneration;
            _timer.cancel();
        });
    }

private:
    // Reading the system's certificate store takes tens of milliseconds: it happens here, on the
    // transport's thread, at the first secure link, never on the caller's.
    ssl::context& Tls() {
        if (!_tls) {
            _tls = std::make_unique<ssl::context>(ssl::context::tls_client);
            ErrorCode ec;
            _tls->set_default_verify_paths(ec);
            if (ec) {
                Engine::Log::Warning("websocket: cannot load the system certificate store: " + ec.message());
            }
        }
        return *_tls;
    }

    void Run() {
        for (;;) {
            try {
                _io.run();
                return;
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("websocket: ") + e.what());
            }
        }
    }

    void LinkOpened(std::uint64_t id) override {
        if (id == _linkId && _events.Opened) {
            _events.Opened();
        }
    }

    void LinkText(std::uint64_t id, std::string text) override {
        if (id == _linkId && _events.TextReceived) {
            _events.TextReceived(std::move(text));
        }
    }

    void LinkClosed(std::uint64_t id, std::string reason, bool failed) override {
        if (id != _linkId) {
            return;
        }
        _link.reset(); // the handler that called us still holds it
        if (_events.Closed) {
            _events.Closed(std::move(reason), failed);
        }
    }

    // Declared so that the context outlives the streams that the io_context's handlers still hold.
    Events _events;
    const std::size_t _maxMessageBytes;
    std::unique_ptr<ssl::context> _tls; // made on the transport's thread when first needed
    asio::io_context _io{1};
    asio::executor_work_guard<asio::io_context::executor_type> _work = asio::make_work_guard(_io);
    asio::steady_timer _timer{_io};
    std::uint64_t _timerGeneration = 0;
    std::shared_ptr<Link> _link;
    std::uint64_t _linkId = 0;
    std::thread _thread;
};

} // namespace

std::unique_ptr<WebSocketTransport> WebSocketTransport::Create(Events events, std::size_t maxMessageBytes) {
    return std::make_unique<BeastTransport>(std::move(events), maxMessageBytes);
}

} // namespace Platform
