/*
 * Serves the game's HTTP side with Boost.Beast: the four service URLs, which go to ServiceLogic,
 * plus downloads of music, packs, avatars, news and a few generated documents, and avatar uploads.
 * The accept loop turns each socket into a Session on its own strand. A session reads a header,
 * picks the body limit, reads the body, routes, writes one answer and then either reads the next
 * request or closes. One timer per session, armed for each request read and each answer write,
 * cancels the socket when a step is too slow. Shared holds what sessions and the server both need,
 * including a live connection count and a stop flag that ends sessions after their current answer.
 */
#include "service/http_server.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/codepage.h"
#include "engine/file_io.h"
#include "service/form.h"
#include "service/log.h"

namespace corvane::service {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
namespace fs = std::filesystem;

namespace {

// The page behind the "?" of the game's network dialog: what a router and a firewall need so
// that players outside the local network can reach a game.
std::string RouterHelpPage() {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Network game: router settings</title>"
         "</head><body>\n<h1>Network game: router settings</h1>\n"
         "<p>The player who creates the game listens on a TCP port (25666 unless another port is typed in "
         "the welcome dialog). Players in the same local network join with the host's local address, which "
         "\"To receive the IP-addresses\" lists.</p>\n"
         "<p>To let players from outside the local network join:</p>\n<ol>\n"
         "<li>In the router, forward the game's TCP port to the local address of the host's computer.</li>\n"
         "<li>Allow incoming TCP connections on that port in the host computer's firewall.</li>\n"
         "<li>The joining players type the router's address as the internet sees it (the address that "
         "\"To receive the IP-addresses\" shows after the local ones) and the same port.</li>\n</ol>\n"
         "<p>Every player needs the same version of the game.</p>\n</body></html>\n";
}

// An uploaded photo must be exactly this size; JpegSize reads the size from the frame header.
constexpr int kPhotoWidth = 200;
constexpr int kPhotoHeight = 250;
constexpr std::size_t kHeaderLimit = 8 * 1024;

// Gives two lowercase digits per byte, so "Ab" becomes "4162" and any nick becomes a file name
// made only of digits and the letters a to f.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Decoding is strict: "a%20b" gives "a b" and "+" stays a plus sign. A "%" without two hexadecimal
// digits after it, such as a trailing "%4", fails the whole text.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    auto hex = [](char c) {
      return c >= '0' && c <= '9'   ? c - '0'
             : c >= 'a' && c <= 'f' ? c - 'a' + 10
             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                    : -1;
    };
    const int high = hex(text[i + 1]);
    const int low = hex(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// A nick taken from a URL: UTF-8 as the game's HTTP client escapes it, or code page 1251 bytes.
std::optional<std::string> NickFromUrl(std::string_view escaped) {
  auto bytes = PercentDecode(escaped);
  if (!bytes || bytes->empty()) return std::nullopt;
  // Bytes that already form valid UTF-8 are kept, and anything else is read as code page 1251.
  // Either way the result is UTF-8, so both spellings of a nick reach the same avatar file.
  if (IsValidUtf8(*bytes)) return bytes;
  return Cp1251ToUtf8(*bytes);
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  // Decoding stops at the first "=", and any character outside the alphabet, spaces included,
  // fails. Example: "YQ==" gives 24 and then 16, so buffer is 1552 with 12 bits. One byte comes
  // out, (1552 >> 4) & 0xFF = 97, which is "a", and the 4 leftover bits are dropped.
  for (char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+')
      value = 62;
    else if (c == '/')
      value = 63;
    else if (c == '=')
      break;
    else
      return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

// A pack, track or data file name: letters, digits, ".", "_", "-" and "~", not starting with ".".
bool IsPlainFileName(std::string_view name) {
  // No slash or backslash can pass, and the first character is never ".", so "." and ".." are
  // excluded and the name cannot reach outside the folder it is joined to.
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == '~';
  });
}

// The host part the caller used, when it is a plain host name or address with a port.
std::string SafeHost(std::string_view host) {
  // Any other character empties the result, and BaseUrl then falls back to the local address.
  if (host.empty() || host.size() > 255) return {};
  const bool plain = std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
  });
  return plain ? std::string(host) : std::string();
}

std::string ReadNewsItems(const std::string& dataFolder, int& count) {
  count = 0;
  std::string items;
  const auto bytes = ReadWholeFile(dataFolder + "/news.txt");
  if (!bytes) return items;
  std::istringstream in(*bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only non-empty lines count, each with its trailing CR stripped, and each is sent back ending
    // in CRLF. A missing file gives a count of 0 and no items.
    if (line.empty()) continue;
    ++count;
    items += line + "\r\n";
  }
  return items;
}

using StringResponse = http::response<http::string_body>;
using FileResponse = http::response<http::file_body>;

}  // namespace

std::string AvatarFileName(std::string_view nick) { return Hex(nick) + ".jpg"; }

bool JpegSize(std::string_view bytes, int& width, int& height) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // A JPEG has to start with the marker bytes FF D8.
  if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return false;
  std::size_t i = 2;
  while (i + 4 <= bytes.size()) {
    if (at(i) != 0xFF) return false;
    const unsigned marker = at(i + 1);
    // Fill bytes of 0xFF before a marker are skipped one at a time.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // These markers stand alone, with no length field after them.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    // The big-endian segment length counts its own two bytes but not the marker.
    const std::size_t length = static_cast<std::size_t>(at(i + 2)) << 8 | at(i + 3);
    if (length < 2 || i + 2 + length > bytes.size()) return false;
    // These are the start-of-frame markers; C4, C8 and CC share the range but mark other segments.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return false;
      // After the length come the precision, the height and the width. For example, FF C0 00 11 08
      // 00 FA 00 C8 gives height 0x00FA = 250 and width 0x00C8 = 200. The check length >= 7,
      // together with the bound check above, keeps i + 8 in range.
      height = at(i + 5) << 8 | at(i + 6);
      width = at(i + 7) << 8 | at(i + 8);
      return width > 0 && height > 0;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // image data before any frame header
    i += 2 + length;
  }
  return false;
}

// Every session holds this state through a shared_ptr, so it outlives the HttpServer while
// handlers are pending. The counters are atomic because sessions run on separate strands.
struct HttpServer::Shared {
  asio::io_context& io;
  tcp::acceptor acceptor;
  ServiceLogic& logic;
  HttpSettings settings;
  std::atomic<int> connections{0};
  std::atomic<bool> stopped{false};

  Shared(asio::io_context& context, ServiceLogic& l, HttpSettings s)
      : io(context), acceptor(asio::make_strand(context)), logic(l), settings(std::move(s)) {}
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::shared_ptr<HttpServer::Shared> shared)
      : stream_(std::move(socket)), timer_(stream_.get_executor()), shared_(std::move(shared)) {
    boost::system::error_code ec;
    const auto remote = stream_.socket().remote_endpoint(ec);
    if (!ec) remote_ = remote.address().to_string();
    const auto local = stream_.socket().local_endpoint(ec);
    if (!ec) {
      local_ = local.address().to_string();
      localPort_ = local.port();
    }
    // A session counts from construction to destruction, so the count includes a session that is
    // about to be refused and one still writing its last answer.
    ++shared_->connections;
  }
  ~Session() { --shared_->connections; }

  void Start() { ReadHeader(); }

  // Answers 503 and closes: too many connections.
  void Refuse() {
    // Version 11 is HTTP/1.1. Turning keep-alive off makes Write close the connection after
    // sending.
    auto res = std::make_shared<StringResponse>(http::status::service_unavailable, 11);
    res->set(http::field::content_type, "text/plain");
    res->body() = "busy";
    res->keep_alive(false);
    res->prepare_payload();
    Write(res);
  }

 private:
  void ArmTimer() {
    // expires_after cancels the previous wait, whose handler then gets an error and returns.
    timedOut_ = false;
    timer_.expires_after(shared_->settings.requestTimeout);
    timer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
      if (ec) return;
      // Cancel, not close: the read ends and the client still gets its 408.
      self->timedOut_ = true;
      boost::system::error_code ignored;
      self->stream_.socket().cancel(ignored);
    });
  }

  void ReadHeader() {
    // A parser serves only one message, so each request gets a new one. buffer_ is kept, so bytes
    // the client has already sent ahead of this request are not lost.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(shared_->settings.maxBodyBytes);
    ArmTimer();
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
  }

  bool ReadFailed(beast::error_code ec) {
    if (!ec) return false;
    if (timedOut_ && buffer_.size() == 0 && !parser_->got_some()) {
      // An idle connection between requests is closed without a word: a 408 there would be
      // read by the client as the answer to the request it sends next on the connection.
      Close();
    } else if (timedOut_) {
      Log(LogLevel::Debug, remote_ + " request timed out");
      SendError(http::status::request_timeout, "slow request");
    } else if (ec == http::error::body_limit || ec == http::error::header_limit) {
      SendError(http::status::payload_too_large, "too large");
    } else if (ec == http::error::end_of_stream || ec == asio::error::connection_reset || ec == asio::error::eof ||
               ec == asio::error::operation_aborted) {
      Close();
    } else {
      Log(LogLevel::Debug, remote_ + " bad request: " + ec.message());
      SendError(http::status::bad_request, "bad request");
    }
    // True means the session has already answered or closed.
    return true;
  }

  void OnHeader(beast::error_code ec) {
    if (ReadFailed(ec)) return;
    const auto& header = parser_->get();
    const std::string_view target(header.target().data(), header.target().size());
    // This is the same test Route uses to hand a request to UploadPhoto, so only avatar uploads
    // get the larger upload limit.
    const bool upload = (header.method() == http::verb::put || header.method() == http::verb::post) &&
                        target.rfind(paths::kAvatars, 0) == 0;
    const std::size_t limit = upload ? shared_->settings.maxUploadBytes : shared_->settings.maxBodyBytes;
    // A declared Content-Length over the limit is refused before any body byte is read. A body
    // without one is stopped by the parser limit and reaches ReadFailed as body_limit.
    if (parser_->content_length() && *parser_->content_length() > limit) {
      SendError(http::status::payload_too_large, "too large");
      return;
    }
    parser_->body_limit(limit);
    // The timer armed in ReadHeader is still running, so one timeout covers both the header and
    // the body.
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code e, std::size_t) { self->OnRequest(e); });
  }

  void OnRequest(beast::error_code ec) {
    if (ReadFailed(ec)) return;
    timer_.cancel();
    http::request<http::string_body> req = parser_->release();
    const bool keepAlive = req.keep_alive();
    const unsigned version = req.version();
    try {
      Route(req, keepAlive, version);
    } catch (const std::exception& e) {
      Log(LogLevel::Error, std::string("request failed: ") + e.what());
      // Any exception while routing is answered with a 500 and closes the connection.
      SendError(http::status::internal_server_error, "error");
    }
  }

  void SendError(http::status status, std::string_view text) {
    // The answer is always HTTP/1.1 and never kept alive, whatever the request asked for.
    auto res = std::make_shared<StringResponse>(status, 11);
    res->set(http::field::content_type, "text/plain");
    res->body() = std::string(text);
    res->keep_alive(false);
    res->prepare_payload();
    Write(res);
  }

  template <class Response>
  void Write(std::shared_ptr<Response> res) {
    ArmTimer();
    // The handler holds res, which keeps the response alive until the write ends. The next request
    // is read only when keep-alive holds and the server is not stopping.
    http::async_write(stream_, *res, [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
      self->timer_.cancel();
      if (ec || !res->keep_alive() || self->shared_->stopped) {
        self->Close();
        return;
      }
      self->buffer_.consume(0);
      self->ReadHeader();
    });
  }

  void Close() {
    timer_.cancel();
    beast::error_code ignored;
    // Shutting down the sending side first signals end of stream to the client before the socket
    // closes.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
  }

  // Answers in the request's HTTP version; prepare_payload sets Content-Length from the body.
  void SendText(http::status status, std::string body, std::string_view contentType, bool keepAlive, unsigned version) {
    auto res = std::make_shared<StringResponse>(status, version);
    res->set(http::field::server, "corvane-service");
    res->set(http::field::content_type, contentType);
    res->body() = std::move(body);
    res->keep_alive(keepAlive);
    res->prepare_payload();
    Write(res);
  }

  void SendFile(const fs::path& path, std::string_view contentType, bool keepAlive, unsigned version) {
    std::error_code fsError;
    // A missing path, a folder and a file that will not open all get the same 404.
    if (!fs::is_regular_file(path, fsError)) {
      SendText(http::status::not_found, "not found", "text/plain", keepAlive, version);
      return;
    }
    http::file_body::value_type body;
    beast::error_code ec;
    body.open(path.c_str(), beast::file_mode::scan, ec);
    if (ec) {
      SendText(http::status::not_found, "not found", "text/plain", keepAlive, version);
      return;
    }
    auto res = std::make_shared<FileResponse>(std::piecewise_construct, std::make_tuple(std::move(body)),
                                              std::make_tuple(http::status::ok, version));
    res->set(http::field::server, "corvane-service");
    res->set(http::field::content_type, contentType);
    res->keep_alive(keepAlive);
    res->prepare_payload();
    Write(res);
  }

  std::string BaseUrl(const http::request<http::string_body>& req) const {
    std::string host = SafeHost(std::string_view(req[http::field::host].data(), req[http::field::host].size()));
    // Without a usable Host header, the local address and port of this connection are used
    // instead.
    if (host.empty()) host = local_ + ":" + std::to_string(localPort_);
    return "http://" + host;
  }

  void Route(http::request<http::string_body>& req, bool keepAlive, unsigned version) {
    std::string_view target(req.target().data(), req.target().size());
    // The query string plays no part in routing.
    if (const auto q = target.find('?'); q != std::string_view::npos) target = target.substr(0, q);
    const Caller caller{remote_, local_};
    const std::string cp1251 = "text/html; charset=windows-1251";
    // Only these four POST targets go to ServiceLogic, with the raw body. The logic's UTF-8 answer
    // is converted to code page 1251 and sent with the logic's status code. Other POSTs fall
    // through to the checks below.
    if (req.method() == http::verb::post) {
      std::optional<ServiceUrl> url;
      if (target == paths::kAccount) url = ServiceUrl::Account;
      if (target == paths::kRecords) url = ServiceUrl::Records;
      if (target == paths::kStatistics) url = ServiceUrl::Statistics;
      if (target == paths::kTournament) url = ServiceUrl::Tournament;
      if (url) {
        const Answer answer = shared_->logic.Handle(*url, req.body(), caller);
        SendText(static_cast<http::status>(answer.status), ToCp1251Lossy(answer.body), cp1251, keepAlive, version);
        return;
      }
    }
    // Service operations log their own line, with the operation's name.
    Log(LogLevel::Debug, remote_ + " " + std::string(req.method_string()) + " " + std::string(target));
    // A PUT or POST under the avatars path is an upload.
    if ((req.method() == http::verb::put || req.method() == http::verb::post) &&
        target.rfind(paths::kAvatars, 0) == 0) {
      UploadPhoto(req, target.substr(paths::kAvatars.size()), caller, keepAlive, version);
      return;
    }
    if (req.method() != http::verb::get) {
      SendText(http::status::method_not_allowed, "method not allowed", "text/plain", keepAlive, version);
      return;
    }
    const HttpSettings& s = shared_->settings;
    if (target == paths::kOwnAddress) {
      SendText(http::status::ok, remote_, "text/plain", keepAlive, version);
    } else if (target == paths::kRouterHelp) {
      SendText(http::status::ok, RouterHelpPage(), "text/html; charset=utf-8", keepAlive, version);
    } else if (target == paths::kPathsDocument) {
      const std::string base = BaseUrl(req);
      // Each line is a key, "=", a full URL and "#", ending in CRLF, with the base URL taken from
      // the Host header.
      std::string doc = "WTGamesPatt=" + base + std::string(paths::kRecords) + "#\r\n";
      doc += "StatPath=" + base + std::string(paths::kStatistics) + "#\r\n";
      doc += "AccPath=" + base + std::string(paths::kAccount) + "#\r\n";
      doc += "TourPath=" + base + std::string(paths::kTournament) + "#\r\n";
      SendText(http::status::ok, doc, "text/plain; charset=utf-8", keepAlive, version);
    } else if (target == paths::kNews) {
      int count = 0;
      const std::string items = ReadNewsItems(s.dataFolder, count);
      char head[32];
      // A five-digit count heads the items, so three lines give "ZelNews00003"; the remainder
      // keeps the count to five digits.
      std::snprintf(head, sizeof head, "ZelNews%05d\r\n", count % 100000);
      SendText(http::status::ok, head + items, "text/plain; charset=utf-8", keepAlive, version);
    } else if (target == paths::kPlaylist) {
      SendText(http::status::ok, Playlist(), "text/plain; charset=utf-8", keepAlive, version);
    } else if (target.rfind(paths::kMusic, 0) == 0) {
      // Music names are percent-decoded before the check, while pack names below are checked as
      // they stand.
      const auto name = PercentDecode(target.substr(paths::kMusic.size()));
      if (!name || !IsPlainFileName(*name)) {
        SendText(http::status::not_found, "not found", "text/plain", keepAlive, version);
        return;
      }
      SendFile(fs::path(s.dataFolder) / "musik" / *name, "audio/mpeg", keepAlive, version);
    } else if (target.rfind(paths::kPacks, 0) == 0) {
      const std::string_view name = target.substr(paths::kPacks.size());
      if (!IsPlainFileName(name)) {
        SendText(http::status::not_found, "not found", "text/plain", keepAlive, version);
        return;
      }
      std::error_code fsError;
      fs::path file = fs::path(s.packsFolder) / std::string(name);
      // The packs folder is tried first. The data folder serves the name when no packs folder is
      // set or the packs folder lacks the file.
      if (s.packsFolder.empty() || !fs::is_regular_file(file, fsError))
        file = fs::path(s.dataFolder) / std::string(name);
      SendFile(file, "application/octet-stream", keepAlive, version);
    } else if (target.rfind(paths::kAvatars, 0) == 0 && target.size() > paths::kAvatars.size() + 4 &&
               target.substr(target.size() - 4) == ".jpg") {
      // The part between the avatars path and ".jpg" is the nick, and it is at least one character
      // long.
      const auto nick = NickFromUrl(target.substr(paths::kAvatars.size(), target.size() - paths::kAvatars.size() - 4));
      if (!nick) {
        SendText(http::status::not_found, "not found", "text/plain", keepAlive, version);
        return;
      }
      SendFile(fs::path(s.dataFolder) / "avatars" / AvatarFileName(*nick), "image/jpeg", keepAlive, version);
    } else {
      SendText(http::status::not_found, "not found", "text/plain", keepAlive, version);
    }
  }

  std::string Playlist() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Errors end the listing quietly, so a missing folder gives an empty playlist. Sorting keeps
    // the order stable from one request to the next.
    for (fs::directory_iterator it(fs::path(shared_->settings.dataFolder) / "musik", ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->is_regular_file(ec) && IsPlainFileName(name) && name.size() > 4 &&
          name.substr(name.size() - 4) == ".mp3") {
        names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    std::string doc;
    for (const std::string& name : names) doc += name + "\r\n";
    return doc;
  }

  void UploadPhoto(const http::request<http::string_body>& req, std::string_view file, const Caller& caller,
                   bool keepAlive, unsigned version) {
    auto deny = [&](http::status status, std::string_view text) {
      SendText(status, std::string(text), "text/plain", keepAlive, version);
    };
    // The URL has the same shape as the avatar download: the nick, then ".jpg".
    if (file.size() <= 4 || file.substr(file.size() - 4) != ".jpg") return deny(http::status::not_found, "not found");
    const auto nick = NickFromUrl(file.substr(0, file.size() - 4));
    const std::string_view auth(req[http::field::authorization].data(), req[http::field::authorization].size());
    // Only Basic authorisation is accepted. A missing header or a nick that cannot be decoded is
    // answered with 401.
    if (!nick || auth.rfind("Basic ", 0) != 0) return deny(http::status::unauthorized, "sign in");
    const auto pair = Base64Decode(auth.substr(6));
    const std::size_t colon = pair ? pair->find(':') : std::string::npos;
    // The credentials decode to name, colon and password, split at the first colon, so a password
    // may contain colons. The name must equal the decoded nick byte for byte.
    if (colon == std::string::npos || pair->substr(0, colon) != *nick) return deny(http::status::forbidden, "no");
    switch (shared_->logic.CheckPassword(*nick, pair->substr(colon + 1), caller)) {
      case ServiceLogic::Check::Ok: break;
      case ServiceLogic::Check::Wrong: return deny(http::status::forbidden, "no");
      case ServiceLogic::Check::Limited: return deny(http::status::too_many_requests, "no");
    }
    int width = 0, height = 0;
    // The body must be a JPEG of exactly 200 by 250 pixels before anything is written.
    if (!JpegSize(req.body(), width, height) || width != kPhotoWidth || height != kPhotoHeight) {
      return deny(http::status::unsupported_media_type, "the photo must be a JPEG of 200x250 pixels");
    }
    const std::string folder = shared_->settings.dataFolder + "/avatars";
    // The avatars folder is created when it is missing, and the file is stored under the nick's
    // hex name.
    if (!MakeFolders(folder) || !WriteFileAtomic(folder + "/" + AvatarFileName(*nick), req.body())) {
      Log(LogLevel::Error, "cannot store the photo of " + *nick);
      return deny(http::status::internal_server_error, "no");
    }
    Log(LogLevel::Info, "photo stored: " + *nick);
    SendText(http::status::ok, "ok", "text/plain", keepAlive, version);
  }

  beast::tcp_stream stream_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<HttpServer::Shared> shared_;
  std::string remote_, local_;
  unsigned short localPort_ = 0;
  // Set only by the timer handler, so ReadFailed can tell a timeout from other failures.
  bool timedOut_ = false;
};

void Accept(const std::shared_ptr<HttpServer::Shared>& shared) {
  // Each connection gets its own strand, so one session's handlers never overlap while separate
  // sessions run in parallel.
  shared->acceptor.async_accept(asio::make_strand(shared->io), [shared](beast::error_code ec, tcp::socket socket) {
    if (shared->stopped) return;
    if (ec) {
      if (ec != asio::error::operation_aborted) Log(LogLevel::Error, "accept: " + ec.message());
    } else {
      auto session = std::make_shared<Session>(std::move(socket), shared);
      // The new session is already counted. With maxConnections 2, a third session makes the count
      // 3 and is refused with 503.
      if (shared->connections > shared->settings.maxConnections) {
        session->Refuse();
      } else {
        session->Start();
      }
    }
    // The accept loop is re-armed after errors as well, until Stop sets the flag.
    Accept(shared);
  });
}

}  // namespace

HttpServer::HttpServer(asio::io_context& io, const tcp::endpoint& endpoint, ServiceLogic& logic, HttpSettings settings)
    : shared_(std::make_shared<Shared>(io, logic, std::move(settings))) {
  shared_->acceptor.open(endpoint.protocol());
  shared_->acceptor.set_option(asio::socket_base::reuse_address(true));
  shared_->acceptor.bind(endpoint);
  // Binding happens here and throws on failure. Accepting starts at once because shared_ already
  // exists as a shared_ptr.
  shared_->acceptor.listen(asio::socket_base::max_listen_connections);
  Accept(shared_);
}

HttpServer::~HttpServer() { Stop(); }

// Reports the port actually bound, which matters when the endpoint asked for port 0.
unsigned short HttpServer::Port() const { return shared_->acceptor.local_endpoint().port(); }

void HttpServer::Stop() {
  // exchange makes a second Stop, such as the one from the destructor, do nothing.
  if (shared_->stopped.exchange(true)) return;
  // The acceptor is closed on its own strand. Open sessions are not closed here; each one ends
  // after its current answer, because Write checks stopped.
  asio::post(shared_->acceptor.get_executor(), [shared = shared_] {
    boost::system::error_code ignored;
    shared->acceptor.close(ignored);
  });
}

}  // namespace corvane::service
