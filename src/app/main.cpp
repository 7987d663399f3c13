// Quorvane: a personal information manager for one person's desktop.
#include "AppComposition.h"
#include "ShellApplication.h"

#include <malloc.h>

int main(int argc, char *argv[])
{
    // Large record lists load much faster when freed pages are not handed back to the system.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    TShellApplication app(argc, argv);
    return TAppComposition::Run(app);
}
