#include "net/RankWrapper.h"

namespace zr {

RankWrapper RankWrapper::fromScoreboardText(std::string_view body) {
  nlohmann::json wrapped;
  wrapped["ranks"] = nlohmann::json::parse(body);
  return wrapped.get<RankWrapper>();
}

}  // namespace zr
