# The version of the host's nlohmann-json package, whose headers are used.
set(PACKAGE_VERSION 3)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
