#pragma once
// The sample file's contents as tables, kept apart from the code that
// writes them.

#include <vector>

struct TDemoFolder
{
    const char *name; // UTF-8
    std::vector<TDemoFolder> subFolders;
};

struct TDemoTypeFolders
{
    const char *className;
    std::vector<TDemoFolder> folders; // below the type's root folder
};

struct TDemoTypeCategories
{
    const char *className;
    std::vector<const char *> names; // UTF-8
};

const std::vector<TDemoTypeFolders> &DemoFolders();
const std::vector<TDemoTypeCategories> &DemoCategories();
