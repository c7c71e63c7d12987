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
// How long a request may take before the learner is told that the service does not answer.
inline constexpr int TimeoutMs = 30000;

// The maker's pages shown in the about window.
inline constexpr const char *HomePageUrl = "https://brivola.example.org/";
inline constexpr const char *ForumUrl = "https://brivola.example.org/qrnforum";

inline constexpr const char *SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *XmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char *XmlSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
} // namespace brivola::ServiceConfig
