#include "jwt/Token.h"

#include <gtest/gtest.h>

#include "jwt/TokenSigner.h"
#include "support/Helpers.h"
#include "text/Base64.h"
#include "text/Unicode.h"

namespace {

using support::key_set;
using support::TokenSigner;

const std::string kAccepted = "(nothing thrown)";
const std::string kClaims = R"({"iss":"i","aud":"a","exp":1001})";

std::string encode(const std::string& bytes) {
  return text::base64_encode(bytes, text::Base64::Url);
}

// Up to the signature, with its point.
std::string signed_part(const std::string& token) { return token.substr(0, token.rfind('.') + 1); }

std::string signature_of(const std::string& token) {
  return text::base64_decode(token.substr(token.rfind('.') + 1), text::Base64::Url).value();
}

// The token with the last character of its part `index` changed in each of the bits that it does
// not use: the same bytes, spelled otherwise.
std::vector<std::string> respellings(const std::string& token, std::size_t index) {
  const std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const auto parts = text::split(token, '.');
  const std::size_t end = parts[index].data() + parts[index].size() - token.data();
  const std::size_t unused = parts[index].size() * 6 % 8;
  std::vector<std::string> spellings;
  for (std::size_t bits = 1; bits < std::size_t{1} << unused; ++bits) {
    std::string spelling = token;
    spelling[end - 1] = alphabet[alphabet.find(token[end - 1]) ^ bits];
    spellings.push_back(spelling);
  }
  return spellings;
}

// At second 1000.
std::string verdict(const jwt::KeySet& keys, const std::string& token) {
  const std::chrono::system_clock::time_point now(std::chrono::seconds(1000));
  return support::message_of<jwt::InvalidTokenError>([&] {
    jwt::Token(token).verify(keys, {"i", "a"}, now);
  });
}

TEST(TokenTest, OnlyAFittingKeyOfTheSetSigns) {
  const auto rsa = TokenSigner::rsa();
  const auto elliptic = TokenSigner::elliptic();
  const jwt::KeySet keys(
      key_set(rsa.jwk("r") + ',' + rsa.jwk("rs", R"("alg":"RS256",)") + ',' + elliptic.jwk("e")));
  const std::string good = elliptic.sign("ES256", "e", kClaims);
  const std::string header = good.substr(0, good.find('.') + 1);
  const std::string signature = good.substr(good.rfind('.'));
  const std::string rest = good.substr(good.find('.'));

  const std::string forged = "The token's signature is not valid";
  const std::string algorithm = "The token's algorithm is not accepted";
  const std::string malformed = "The token is malformed";
  const std::pair<std::string, std::string> cases[] = {
      {good, kAccepted},
      {rsa.sign("RS256", "r", kClaims), kAccepted},
      {rsa.sign("PS256", "r", kClaims), kAccepted},
      {elliptic.sign("ES256", "", kClaims), kAccepted},
      {rsa.sign("PS256", "rs", kClaims), forged},
      {rsa.sign("RS256", "e", kClaims), forged},
      {elliptic.sign("ES256", "r", kClaims), forged},
      {elliptic.sign("ES256", "unknown", kClaims), forged},
      {TokenSigner::elliptic().sign("ES256", "e", kClaims), forged},
      {header + encode(R"({"iss":"i","aud":"a","exp":9999})") + signature, forged},
      {header + encode(kClaims) + '.' + encode(std::string(64, '\0')), forged},
      {header + encode(kClaims) + '.' + encode("x"), forged},
      {encode(R"({"alg":"PS256"})") + rest, forged},
      {encode(R"({"alg":"RS256"})") + rest, forged},
      {rsa.sign("RS512", "r", kClaims), algorithm},
      {TokenSigner::shared(rsa.jwk("r")).sign("HS256", "r", kClaims), algorithm},
      {encode(R"({"alg":"none"})") + '.' + encode(kClaims) + '.', algorithm},
      {encode(R"({"alg":"ES256","crit":["b64"]})") + rest,
       "The token needs an extension that is not supported"},
      {encode(R"({"alg":"ES256","kid":1})") + rest, malformed},
      {encode("[]") + rest, malformed},
      {header + encode(kClaims) + '.', malformed},
      {good + ".x", malformed},
      {"", malformed},
  };
  for (const auto& [token, expected] : cases) EXPECT_EQ(verdict(keys, token), expected) << token;
}

TEST(TokenTest, ATokenHasOneSpelling) {
  const auto rsa = TokenSigner::rsa();
  const auto elliptic = TokenSigner::elliptic();
  const jwt::KeySet keys(key_set(rsa.jwk("r") + ',' + elliptic.jwk("e")));
  const std::string forged = "The token's signature is not valid";
  const std::string malformed = "The token is malformed";

  // One in 256 signatures begins with a zero byte, and the library would take it without.
  std::string zero_first;
  do {
    zero_first = rsa.sign("PS256", "r", kClaims);
  } while (!signature_of(zero_first).starts_with('\0'));

  std::vector<std::pair<std::string, std::string>> cases = {
      {zero_first, kAccepted},
      {signed_part(zero_first) + encode(signature_of(zero_first).substr(1)), forged},
  };
  for (const std::string& good : {rsa.sign("RS256", "r", kClaims), rsa.sign("PS256", "r", kClaims),
                                  elliptic.sign("ES256", "e", kClaims)}) {
    cases.emplace_back(good, kAccepted);
    ASSERT_EQ(respellings(good, 2).size(), 15U);
    for (const std::size_t part : {0, 1, 2}) {
      for (std::string& spelling : respellings(good, part)) cases.emplace_back(spelling, malformed);
    }
    cases.emplace_back(good + "==", malformed);
    const std::string signature = signature_of(good);
    for (const std::string& other : {signature + '\0', signature + 'x', '\0' + signature}) {
      cases.emplace_back(signed_part(good) + encode(other), forged);
    }
  }
  for (const auto& [token, expected] : cases) EXPECT_EQ(verdict(keys, token), expected) << token;
}

TEST(TokenTest, Claims) {
  const auto signer = TokenSigner::elliptic();
  const jwt::KeySet keys(key_set(signer.jwk("k")));
  const std::pair<std::string, std::string> cases[] = {
      {R"({"iss":"i","aud":["b","a"],"exp":1000.5,"nbf":1030})", kAccepted},
      {R"({"iss":"i","aud":"a"})", "The token has no expiry"},
      {R"({"iss":"i","aud":"a","exp":"1001"})", "The token has no expiry"},
      {R"({"iss":"i","aud":"a","exp":1e400})", "The token has no expiry"},
      {R"({"iss":"i","aud":"a","exp":1)" + std::string(400, '0') + "}", "The token has no expiry"},
      {R"({"iss":"i","aud":"a","exp":1e300,"nbf":-1e300})", kAccepted},
      {R"({"iss":"i","aud":"a","exp":1000})", "The token has expired"},
      {R"({"iss":"i","aud":"a","exp":2000,"nbf":1031})", "The token is not valid yet"},
      {R"({"iss":"i","aud":"a","exp":2000,"nbf":"0"})", "The token is not valid yet"},
      {R"({"iss":"i","aud":"a","exp":2000,"nbf":-1e400})", "The token is not valid yet"},
      {R"({"iss":"i/","aud":"a","exp":2000})", "The token is from another issuer"},
      {R"({"aud":"a","exp":2000})", "The token is from another issuer"},
      {R"({"iss":"i","aud":["ab"],"exp":2000})", "The token is for another audience"},
      {R"({"iss":"i","exp":2000})", "The token is for another audience"},
  };
  for (const auto& [claims, expected] : cases) {
    EXPECT_EQ(verdict(keys, signer.sign("ES256", "k", claims)), expected) << claims;
  }
}

TEST(KeySetTest, UnusableKeysAreSkipped) {
  const std::string unusable[] = {
      R"({"kid":"k","kty":"oct","k":"c2VjcmV0"})",
      R"({"kid":"k","kty":"RSA"})",
      R"({"kid":"k","kty":"EC","crv":"P-256","x":"AA","y":"!"})",
      "7",
      TokenSigner::rsa(1024).jwk("k"),
      TokenSigner::rsa(2047).jwk("k"),
      TokenSigner::elliptic(CJOSE_JWK_EC_P_384).jwk("k"),
      TokenSigner::elliptic().jwk("k", R"("use":"enc",)"),
  };
  for (const std::string& key : unusable) {
    EXPECT_FALSE(jwt::KeySet(key_set(key + ',' + TokenSigner::elliptic().jwk("good"))).has("k"));
    EXPECT_THROW(jwt::KeySet{key_set(key)}, errors::IoError) << key;
  }
  EXPECT_THROW(jwt::KeySet{"<html>"}, errors::IoError);
}

// The modulus of the key written with zero bytes in front of it.
std::string with_leading_zeros(const std::string& jwk, std::size_t zeros) {
  const std::size_t start = jwk.find(R"("n":")") + 5;
  const std::size_t end = jwk.find('"', start);
  const std::string modulus =
      text::base64_decode(jwk.substr(start, end - start), text::Base64::Url).value();
  return jwk.substr(0, start) + encode(std::string(zeros, '\0') + modulus) + jwk.substr(end);
}

TEST(KeySetTest, AnRsaKeyIsWeighedByTheBitsOfItsModulus) {
  const auto below = TokenSigner::rsa(2047);
  const auto least = TokenSigner::rsa(2048);
  const auto above = TokenSigner::rsa(2049);
  const auto short_key = TokenSigner::rsa(2040);
  const struct {
    std::string key;
    const TokenSigner* signer;
    bool kept;
  } cases[] = {
      {below.jwk("k"), &below, false},
      {with_leading_zeros(below.jwk("k"), 1), &below, false},
      {with_leading_zeros(short_key.jwk("k"), 1), &short_key, false},
      {least.jwk("k"), &least, true},
      {with_leading_zeros(least.jwk("k"), 1), &least, true},
      {above.jwk("k"), &above, true},
  };
  for (const auto& [key, signer, kept] : cases) {
    const jwt::KeySet keys(key_set(key + ',' + TokenSigner::elliptic().jwk("other")));
    EXPECT_EQ(keys.has("k"), kept) << key;
    EXPECT_EQ(verdict(keys, signer->sign("RS256", "k", kClaims)),
              kept ? kAccepted : "The token's signature is not valid")
        << key;
  }
}

}  // namespace
