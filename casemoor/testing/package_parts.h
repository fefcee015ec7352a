#pragma once
// Test aid: the parts of an .xlsx package read with libzip directly, so
// tests look at saved workbooks without going through the workbook layer.
#include <QString>
#include <map>
#include <pugixml.hpp>
#include <string>

// Part name to bytes; empty when the file is no zip package.
std::map<std::string, std::string> packageParts(const QString& path);

// One part parsed; an empty document when it is missing or not XML.
pugi::xml_document packagePart(const QString& path, const std::string& name);
