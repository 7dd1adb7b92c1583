// A small blocking HTTP client for the tests, to 127.0.0.1 only.
#pragma once

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <string>

namespace corvane::test {

// What Request keeps of a response: the numeric status, the body as text and the Content-Type
// header, which is empty when the response has none.
struct Reply {
  int status = 0;
  std::string body;
  std::string contentType;
};

// Every blocking read and write of the socket gives up after this long, so a broken service
// fails the test instead of hanging it.
inline void LimitSocketWaits(boost::asio::ip::tcp::socket& socket, int seconds) {
  // The limit has whole seconds only. Once it runs out, a blocked read or write returns an error
  // instead of waiting further. Asio then throws that error or hands it back as an error code,
  // depending on which overload was called.
  timeval limit{seconds, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

inline boost::asio::ip::tcp::socket Connect(boost::asio::io_context& io, unsigned short port) {
  boost::asio::ip::tcp::socket socket(io);
  // Only the IPv4 loopback address is dialled. A refused connection throws from connect, so the
  // calling test fails at once.
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  LimitSocketWaits(socket, 30);
  return socket;
}

inline Reply Request(unsigned short port, boost::beast::http::verb method, const std::string& target,
                     const std::string& body = {}, const std::string& authorization = {}) {
  namespace http = boost::beast::http;
  boost::asio::io_context io;
  auto socket = Connect(io, port);
  // 11 is how Beast encodes HTTP/1.1.
  http::request<http::string_body> req{method, target, 11};
  req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  req.set(http::field::user_agent, "ZelSpecAccess");
  if (method == http::verb::post) req.set(http::field::content_type, "application/x-www-form-urlencoded");
  if (!authorization.empty()) req.set(http::field::authorization, authorization);
  req.body() = body;
  // Sets the length header from the body assigned on the line above, so the two lines must stay in
  // this order.
  req.prepare_payload();
  http::write(socket, req);
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> res;
  // Exactly one response is read. The socket is closed when it goes out of scope, so no two calls
  // share a connection.
  http::read(socket, buffer, res);
  return Reply{static_cast<int>(res.result_int()), res.body(), std::string(res[http::field::content_type])};
}

inline Reply Post(unsigned short port, const std::string& target, const std::string& body) {
  return Request(port, boost::beast::http::verb::post, target, body);
}

inline Reply Get(unsigned short port, const std::string& target) {
  return Request(port, boost::beast::http::verb::get, target);
}

// Sends raw bytes and returns everything the service sends back until it closes.
inline std::string RawExchange(unsigned short port, const std::string& bytes, bool halfClose = false) {
  boost::asio::io_context io;
  auto socket = Connect(io, port);
  // An empty string sends nothing, which lets a test open a connection that stays silent.
  if (!bytes.empty()) boost::asio::write(socket, boost::asio::buffer(bytes));
  boost::system::error_code ec;
  // Closing the send side shows the service that no more bytes will come, so it can answer without
  // waiting for its own time limit.
  if (halfClose) socket.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
  std::string out;
  char chunk[4096];
  while (true) {
    // Any error ends the loop, including end of file when the service closes and the 30 second
    // receive limit. Bytes read before it are kept.
    const std::size_t n = socket.read_some(boost::asio::buffer(chunk), ec);
    if (ec) break;
    out.append(chunk, n);
  }
  return out;
}

}  // namespace corvane::test
