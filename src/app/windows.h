/*
 * Declares the one call that main makes to register the feature windows.
 */
#pragma once
namespace brivola {
void registerAllWindows();
}
