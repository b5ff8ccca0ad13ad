# Build settings of the game. Compiled in as defaults; a settings file or the command line
# can override each of them at run time.
set(ZR_API_URL "http://127.0.0.1:8080" CACHE STRING "Base address of the web API")
set(ZR_LINKTREE_URL "https://zephyrun.example/links" CACHE STRING "The game's web page, ends every share text")
set(ZR_FERNLAB_URL "https://fernlab.example" CACHE STRING "The maker's web site")
set(ZR_GAME_ID "zephyrun-desktop" CACHE STRING "Advertising service game identifier")
set(ZR_REMOTE_CONFIG_URL "" CACHE STRING "Remote settings address; empty means <apiUrl>/remoteConfig")
