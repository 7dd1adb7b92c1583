// The HTTP/1.1 front of the service: the four service URLs, the documents, the packs, the
// player pictures and their upload.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "service/service_logic.h"

namespace corvane::service {

struct HttpSettings {
  std::size_t maxBodyBytes = 16 * 1024;     // form bodies
  std::size_t maxUploadBytes = 512 * 1024;  // a player's picture
  int maxConnections = 256;
  std::chrono::milliseconds requestTimeout{10000};  // one whole request, headers and body
  std::string dataFolder;                           // avatars/, news.txt, musik/, ZelRadio.rad
  std::string packsFolder;                          // the resource packs offered for download
};

// The URL paths, fixed so that the paths document can name them.
namespace paths {
inline constexpr std::string_view kAccount = "/service/account";
inline constexpr std::string_view kRecords = "/service/records";
inline constexpr std::string_view kStatistics = "/service/statistics";
inline constexpr std::string_view kTournament = "/service/tournament";
inline constexpr std::string_view kPathsDocument = "/paths.txt";
inline constexpr std::string_view kNews = "/news.txt";
inline constexpr std::string_view kOwnAddress = "/get_ip.php";
inline constexpr std::string_view kRouterHelp = "/help/router.html";
inline constexpr std::string_view kAvatars = "/avatars/";
inline constexpr std::string_view kPacks = "/downloads/progr/cards/";
inline constexpr std::string_view kMusic = "/musik/";
inline constexpr std::string_view kPlaylist = "/musik/_playlist.html";
}  // namespace paths

class HttpServer {
 public:
  // Listens at once; throws boost::system::system_error when the address cannot be bound.
  HttpServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint, ServiceLogic& logic,
             HttpSettings settings);
  ~HttpServer();

  unsigned short Port() const;
  // Stops accepting; open connections end after their current request.
  void Stop();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

// The file name under the avatar folder for a nick: its UTF-8 bytes in hexadecimal, so that no
// nick can name a path outside the folder.
std::string AvatarFileName(std::string_view nick);

// The width and height of a baseline or progressive JPEG, or false when the bytes are not one.
bool JpegSize(std::string_view bytes, int& width, int& height);

}  // namespace corvane::service
