#pragma once
// Fixed values of the web service and of the maker's pages, kept in one place.

namespace brivola::ServiceConfig {
// Namespace of the GetData operation and its elements; "GetData" appended and quoted is the
// SOAP action.
inline constexpr const char *Namespace = "http://brivola.example.org/webservices/";
inline constexpr const char *OperationName = "GetData";
inline constexpr const char *SqlElementName = "select_sql";
inline constexpr const char *ResultElementName = "GetDataResult";
inline constexpr const char *ResponseElementName = "GetDataResponse";
// Path of the service on its host.
inline constexpr const char *ServicePath = "/chatt/proceed.asmx";
// The service's fault when an upload is to be published under a name that a shared list has
// already (after Unicode normalisation, letter case ignored); %1 is the name. The program asks
// the learner for another one.
inline constexpr const char *SharedNameTaken = "A shared list is called %1 already; choose another name for yours.";
// The service's fault for a name it does not take for another reason (%2, a whole sentence):
// one that could pass for another name. The program asks for another name here too.
inline constexpr const char *SharedNameRefused = "A shared list cannot be called %1: %2";
// An upload is stored under a temporary name that starts with this character until it is
// published; browsing never shows such a name. Spelled as a literal so that the service's SQL can
// hold it too.
#define BRIVOLA_UPLOAD_PREFIX "~"
inline constexpr const char *UploadNamePrefix = BRIVOLA_UPLOAD_PREFIX;
// How long a request may take before the learner is told that the service does not answer.
inline constexpr int TimeoutMs = 30000;
// The longest nickname that a claim or an upload of a stroke animation may give (the recorder's
// name box takes no more). Spelled as a literal too, for the service's SQL.
#define BRIVOLA_NICKNAME_LIMIT "64"
inline constexpr int MaxNicknameLength = 64;

// The maker's pages shown in the about window.
inline constexpr const char *HomePageUrl = "https://brivola.example.org/";
inline constexpr const char *ForumUrl = "https://brivola.example.org/qrnforum";

inline constexpr const char *SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *XmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char *XmlSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
} // namespace brivola::ServiceConfig
