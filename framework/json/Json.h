#pragma once
// The whole JSON document model in one include.
//
//   auto config = bc::JObject::OptParse(text);               // {} when malformed
//   int volume = config->Get("audio.volume")->OptInt(80);    // 80 when missing
//   auto reply = std::make_shared<bc::JObject>();
//   reply->Add("ok", true);
//   reply->Add("items", std::vector<int>{1, 2, 3});
//   std::string text = reply->ToString();                    // {"ok":true,"items":[1,2,3]}

#include "framework/json/IToJson.h"
#include "framework/json/JArray.h"
#include "framework/json/JBool.h"
#include "framework/json/JCollection.h"
#include "framework/json/JNone.h"
#include "framework/json/JNull.h"
#include "framework/json/JNumber.h"
#include "framework/json/JObject.h"
#include "framework/json/JString.h"
#include "framework/json/JToken.h"
#include "framework/json/JType.h"
#include "framework/json/JValue.h"
#include "framework/json/JsonException.h"
#include "framework/json/JsonReader.h"
#include "framework/json/JsonWriter.h"
