# Sourced by scripts/web: the emscripten toolchain set up in a folder of ours, and the C
# libraries the game links (SDL2, SDL2_ttf, freetype, zlib, libpng, the core of SDL2_mixer,
# OpenSSL's libcrypto) built from Debian's source packages into a cache that outlives the
# repository's build tree. Each library is built only when its stamp is missing.

GV_WEB_CACHE="${GLOOMVAULT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gloomvault-web}"
GV_WEB_PREFIX="$GV_WEB_CACHE/prefix"
GV_WEB_SOURCES="$GV_WEB_CACHE/sources"
GV_WEB_JOBS="$(nproc)"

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
    gv_web_say "adding Debian source entries ($list)"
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

gv_web_zlib() {
    gv_web_built zlib && return 0
    local src; src="$(gv_web_fetch zlib)" || return 1
    gv_web_say "building zlib"
    local out="$GV_WEB_CACHE/build/zlib"
    rm -rf "$out" && mkdir -p "$out" "$GV_WEB_PREFIX/lib" "$GV_WEB_PREFIX/include"
    # Its CMake wants a Windows resource the Debian tarball lacks: the sources compile as they are.
    (cd "$out" && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
        inffast inflate inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$c.c" -o "$c.o" || exit 1
    done && emar rcs "$GV_WEB_PREFIX/lib/libz.a" ./*.o) || return 1
    cp "$src/zlib.h" "$src/zconf.h" "$GV_WEB_PREFIX/include/"
    gv_web_done zlib
}

gv_web_cmake_library() {  # NAME SOURCE-DIR [cmake options...]
    local name="$1" src="$2"; shift 2
    local out="$GV_WEB_CACHE/build/$name"
    rm -rf "$out"
    emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$GV_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$GV_WEB_PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$GV_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 &&
        cmake --build "$out" -j "$GV_WEB_JOBS" >>"$out.log" 2>&1 &&
        cmake --install "$out" >>"$out.log" 2>&1 ||
        { echo "web: building $name failed; see $out.log" >&2; tail -20 "$out.log" >&2; return 1; }
}

gv_web_libpng() {
    gv_web_built libpng && return 0
    local src; src="$(gv_web_fetch libpng1.6)" || return 1
    gv_web_say "building libpng"
    gv_web_cmake_library libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$GV_WEB_PREFIX/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$GV_WEB_PREFIX/include" || return 1
    gv_web_done libpng
}

gv_web_freetype() {
    gv_web_built freetype && return 0
    local src; src="$(gv_web_fetch freetype)" || return 1
    gv_web_say "building freetype"
    # Against our zlib: its bundled copy clashes with libz at link.
    gv_web_cmake_library freetype "$src" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DZLIB_LIBRARY="$GV_WEB_PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$GV_WEB_PREFIX/include" || return 1
    gv_web_done freetype
}

gv_web_sdl2() {
    gv_web_built sdl2 && return 0
    local src; src="$(gv_web_fetch libsdl2)" || return 1
    gv_web_say "building SDL2"
    gv_web_cmake_library sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF || return 1
    gv_web_done sdl2
}

gv_web_sdl2_ttf() {
    gv_web_built sdl2_ttf && return 0
    local src; src="$(gv_web_fetch libsdl2-ttf)" || return 1
    gv_web_say "building SDL2_ttf"
    local out="$GV_WEB_CACHE/build/sdl2_ttf"
    rm -rf "$out" && mkdir -p "$out"
    # One file against our freetype (no harfbuzz).
    emcc -O2 -c "$src/SDL_ttf.c" -o "$out/SDL_ttf.o" -I"$GV_WEB_PREFIX/include/SDL2" \
        -I"$GV_WEB_PREFIX/include/freetype2" -DTTF_USE_HARFBUZZ=0 || return 1
    emar rcs "$GV_WEB_PREFIX/lib/libSDL2_ttf.a" "$out/SDL_ttf.o" || return 1
    cp "$src/SDL_ttf.h" "$GV_WEB_PREFIX/include/SDL2/"
    gv_web_done sdl2_ttf
}

gv_web_sdl2_mixer() {
    gv_web_built sdl2_mixer && return 0
    local src; src="$(gv_web_fetch libsdl2-mixer)" || return 1
    gv_web_say "building the core of SDL2_mixer"
    local out="$GV_WEB_CACHE/build/sdl2_mixer"
    rm -rf "$out" && mkdir -p "$out"
    # The game hands the mixer raw samples it synthesises: no decoder is needed, only the core.
    (cd "$out" && for c in mixer music effects_internal effect_position effect_stereoreverse \
        codecs/load_aiff codecs/load_voc codecs/mp3utils; do
        emcc -O2 -c "$src/src/$c.c" -o "$(basename "$c").o" -I"$src/include" -I"$src/src" \
            -I"$src/src/codecs" -I"$GV_WEB_PREFIX/include/SDL2" || exit 1
    done && emar rcs "$GV_WEB_PREFIX/lib/libSDL2_mixer.a" ./*.o) || return 1
    cp "$src/include/SDL_mixer.h" "$GV_WEB_PREFIX/include/SDL2/"
    gv_web_done sdl2_mixer
}

gv_web_libcrypto() {
    gv_web_built libcrypto && return 0
    local src; src="$(gv_web_fetch openssl)" || return 1
    gv_web_say "building OpenSSL's libcrypto (about a minute and a half)"
    local out="$GV_WEB_CACHE/build/openssl"
    rm -rf "$out" && cp -r "$src" "$out"
    (cd "$out" && ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
        no-afalgeng no-sock no-tests no-ui-console no-secure-memory CC=emcc AR=emar RANLIB=emranlib \
        >configure.log 2>&1 && make -j "$GV_WEB_JOBS" build_generated libcrypto.a >make.log 2>&1) ||
        { echo "web: building libcrypto failed; see $out/make.log" >&2; return 1; }
    cp "$out/libcrypto.a" "$GV_WEB_PREFIX/lib/"
    mkdir -p "$GV_WEB_PREFIX/include" && cp -r "$out/include/openssl" "$GV_WEB_PREFIX/include/"
    gv_web_done libcrypto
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
    gv_web_json && gv_web_zlib && gv_web_libpng && gv_web_freetype && gv_web_sdl2 &&
        gv_web_sdl2_ttf && gv_web_sdl2_mixer && gv_web_libcrypto
}
