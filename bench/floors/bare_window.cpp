// The start-up floor: the least an SDL2 program does to show a frame, linked against SDL2 alone.
// A window, the software renderer at the game's logical size, one cleared frame presented; then
// the same line the game writes when its first frame is shown, which is where the clock stops.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    SDL_SetRenderDrawColor(renderer, 18, 15, 26, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fputs("First frame shown\n", stderr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
