# Shared part of the board toolchain files: Debian's cross compiler for
# QUORVEX_TRIPLET, the target's libraries and headers from the multiarch
# -dev packages (libpng-dev:armhf and the like, in /usr/lib/<triplet> and
# /usr/include/<triplet>), and pkg-config reading only the target's .pc files.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QUORVEX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QUORVEX_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${QUORVEX_TRIPLET})

set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${QUORVEX_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
