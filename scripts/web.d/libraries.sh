# Sourced by scripts/web: the emscripten toolchain set up in a folder of ours, and the C
# libraries the game links (SDL2, SDL2_ttf, freetype, zlib, libpng,
# OpenSSL's libcrypto) built from Debian's source packages into a cache that outlives the
# repository's build tree. Each library is built only when its stamp is missing.

GV_WEB_CACHE="${GLOOMVAULT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gloomvault-web}"
GV_WEB_PREFIX="$GV_WEB_CACHE/prefix"
GV_WEB_SOURCES="$GV_WEB_CACHE/sources"
GV_WEB_JOBS="${GLOOMVAULT_WEB_JOBS:-$(nproc)}"

gv_web_say() { echo "web: $*"; }

# Debian's config keeps emscripten's cache read-only; ours lets it build the system libraries
# (libc++ with wasm exceptions) once into the cache folder.
gv_web_toolchain() {
    export EM_CONFIG="$GV_WEB_CACHE/emscripten.config"
    export EM_CACHE="$GV_WEB_CACHE/emscripten-cache"
    # emcc's optimiser needs acorn, which node only finds among Debian's modules.
    export NODE_PATH=/usr/share/nodejs
    if [ ! -f "$EM_CONFIG" ]; then
        gv_web_say "setting up emscripten in $GV_WEB_CACHE"
        mkdir -p "$GV_WEB_CACHE"
        rm -rf "$EM_CACHE"
        cp -r /usr/share/emscripten/cache "$EM_CACHE"
        rm -f "$EM_CACHE/cache.lock"
        sed -e 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG.tmp"
        {
            echo
            echo "CACHE = '$EM_CACHE'"
            echo "PORTS = '$GV_WEB_CACHE/emscripten-ports'"
        } >>"$EM_CONFIG.tmp"
        mv "$EM_CONFIG.tmp" "$EM_CONFIG"
    fi
}

# deb-src entries beside the deb ones, so apt-get source works.
gv_web_source_lists() {
    local list=/etc/apt/sources.list.d/gloomvault-src.sources
    [ -f "$list" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # To stderr: this runs inside gv_web_fetch, whose output is the folder it prints.
    gv_web_say "adding Debian source entries ($list)" >&2
    sed -n 's/^Types: deb$/Types: deb-src/p; /^Types:/!p' /etc/apt/sources.list.d/debian.sources |
        $sudo tee "$list" >/dev/null
    $sudo apt-get update -qq >/dev/null
}

# gv_web_fetch PACKAGE: unpacks Debian's source of PACKAGE under sources/ (once) and prints
# the folder. When the newest version's description is missing, the ones listed are tried.
gv_web_fetch() {
    local package="$1" dir="$GV_WEB_SOURCES/$1"
    if [ ! -f "$dir/.unpacked" ]; then
        gv_web_source_lists
        rm -rf "$dir" && mkdir -p "$dir"
        gv_web_say "fetching the Debian source of $package" >&2
        local version ok=""
        for version in "" $(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p'); do
            rm -rf "${dir:?}"/*
            if (cd "$dir" && apt-get source -qq --download-only "$package${version:+=$version}" >/dev/null 2>&1); then
                ok=1
                break
            fi
        done
        [ -n "$ok" ] || { echo "web: could not fetch the source of $package" >&2; return 1; }
        (cd "$dir" && for t in *.orig.tar.gz *.orig.tar.xz *.orig.tar.bz2; do
            if [ -f "$t" ]; then tar xf "$t" || exit 1; fi
        done) || { echo "web: could not unpack the source of $package" >&2; return 1; }
        touch "$dir/.unpacked"
    fi
    # The unpacked upstream folder (the one that is not a file).
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

gv_web_built() { [ -f "$GV_WEB_PREFIX/.stamp-$1" ]; }
gv_web_done() { touch "$GV_WEB_PREFIX/.stamp-$1"; }

# gv_web_library NAME DEBIAN-SOURCE BUILDER: builds one library once. BUILDER runs with the
# unpacked source folder and an empty build folder, inside the build folder, its output going to
# the library's log; it installs into GV_WEB_PREFIX.
gv_web_library() {
    local name="$1" package="$2" builder="$3"
    gv_web_built "$name" && return 0
    local src; src="$(gv_web_fetch "$package")" || return 1
    local out="$GV_WEB_CACHE/build/$name" log="$GV_WEB_CACHE/build/$name.log" started=$SECONDS
    gv_web_say "building $name"
    rm -rf "$out" && mkdir -p "$out" "$GV_WEB_PREFIX/lib" "$GV_WEB_PREFIX/include/SDL2"
    (cd "$out" && "$builder" "$src" "$out") >"$log" 2>&1 ||
        { echo "web: building $name failed; see $log" >&2; tail -20 "$log" >&2; return 1; }
    gv_web_say "built $name in $((SECONDS - started)) s"
    gv_web_done "$name"
}

# gv_web_archive ARCHIVE SOURCE-DIR "FLAGS" FILE...: the C files compiled as they are, into one
# archive, for libraries whose own builds do not suit this one.
gv_web_archive() {
    local archive="$1" src="$2" flags="$3" file; shift 3
    for file in "$@"; do
        # shellcheck disable=SC2086
        emcc -O2 $flags -c "$src/$file.c" -o "$(basename "$file").o" || return 1
    done
    emar rcs "$GV_WEB_PREFIX/lib/$archive" ./*.o
}

# gv_web_cmake SOURCE-DIR BUILD-DIR [cmake options...]: a library's own CMake build, installed.
gv_web_cmake() {
    local src="$1" out="$2"; shift 2
    emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$GV_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$GV_WEB_PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$GV_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$out" -j "$GV_WEB_JOBS" && cmake --install "$out"
}

# Our zlib, for the libraries that use it (their own bundled copies clash with it at link).
GV_WEB_ZLIB=(-DZLIB_LIBRARY="$GV_WEB_PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$GV_WEB_PREFIX/include")

# Its CMake wants a Windows resource the Debian tarball lacks: the sources compile as they are.
gv_web_build_zlib() {
    gv_web_archive libz.a "$1" "-DHAVE_UNISTD_H -DHAVE_STDARG_H" adler32 compress crc32 deflate \
        gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil &&
        cp "$1/zlib.h" "$1/zconf.h" "$GV_WEB_PREFIX/include/"
}

gv_web_build_libpng() {
    gv_web_cmake "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        "${GV_WEB_ZLIB[@]}"
}

gv_web_build_freetype() {
    gv_web_cmake "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${GV_WEB_ZLIB[@]}"
}

gv_web_build_sdl2() {
    gv_web_cmake "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
        -DSDL_THREADS=OFF
}

# One file against our freetype (no harfbuzz).
gv_web_build_sdl2_ttf() {
    gv_web_archive libSDL2_ttf.a "$1" "-I$GV_WEB_PREFIX/include/SDL2 -I$GV_WEB_PREFIX/include/freetype2 \
        -DTTF_USE_HARFBUZZ=0" SDL_ttf && cp "$1/SDL_ttf.h" "$GV_WEB_PREFIX/include/SDL2/"
}

# Only the crypto half, without sockets, threads or engines; its build works in its own tree.
gv_web_build_libcrypto() {
    cp -r "$1/." . && ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
        no-afalgeng no-sock no-tests no-ui-console no-secure-memory CC=emcc AR=emar RANLIB=emranlib &&
        make -j "$GV_WEB_JOBS" build_generated libcrypto.a &&
        cp libcrypto.a "$GV_WEB_PREFIX/lib/" && cp -r include/openssl "$GV_WEB_PREFIX/include/"
}

# nlohmann-json is header-only: a copy, so the system's include folder stays out of the build.
gv_web_json() {
    gv_web_built json && return 0
    mkdir -p "$GV_WEB_PREFIX/include"
    cp -r /usr/include/nlohmann "$GV_WEB_PREFIX/include/"
    gv_web_done json
}

gv_web_libraries() {
    gv_web_toolchain
    mkdir -p "$GV_WEB_PREFIX"
    gv_web_json &&
        gv_web_library zlib zlib gv_web_build_zlib &&
        gv_web_library libpng libpng1.6 gv_web_build_libpng &&
        gv_web_library freetype freetype gv_web_build_freetype &&
        gv_web_library sdl2 libsdl2 gv_web_build_sdl2 &&
        gv_web_library sdl2_ttf libsdl2-ttf gv_web_build_sdl2_ttf &&
        gv_web_library libcrypto openssl gv_web_build_libcrypto
}
