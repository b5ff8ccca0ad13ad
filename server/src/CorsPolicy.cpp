/*
 * Checks a request's Origin against the configured list by exact string comparison and turns the
 * result into reply headers or a whole preflight answer. Both public methods rely on the same
 * check, so a preflight succeeds just for origins that decorate would also let read the reply.
 */
#include "CorsPolicy.h"

#include <algorithm>

namespace zr {

CorsPolicy::CorsPolicy(std::vector<std::string> allowedOrigins) : allowedOrigins(std::move(allowedOrigins)) {}

bool CorsPolicy::allows(std::string_view origin) const {
  return !origin.empty() && std::find(allowedOrigins.begin(), allowedOrigins.end(), origin) != allowedOrigins.end();
}

void CorsPolicy::decorate(std::string_view origin, HttpReply& reply) const {
  if (allowedOrigins.empty()) return;
  // Caches must keep answers for different origins apart.
  reply.headers.emplace_back("Vary", "Origin");
  if (allows(origin)) {
    reply.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
  }
}

HttpReply CorsPolicy::preflight(std::string_view origin) const {
  HttpReply reply;
  if (!allows(origin)) {
    // With no origins configured OPTIONS is treated as an unsupported method, 405; with a list
    // that lacks this origin it is 403.
    reply.status = allowedOrigins.empty() ? 405 : 403;
    reply.body = allowedOrigins.empty() ? "only GET is served" : "origin not allowed";
    return reply;
  }
  reply.status = 204;
  reply.contentType.clear();
  decorate(origin, reply);
  reply.headers.emplace_back("Access-Control-Allow-Methods", "GET");
  reply.headers.emplace_back("Access-Control-Max-Age", "600");
  return reply;
}

}  // namespace zr
