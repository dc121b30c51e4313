// The whole field of fieldwalk in one picture.
#pragma once

int renderField(const char* outPng);
