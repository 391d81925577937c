// Stand-in for the Spotify client service (application id 6): its texts
// are artist, title and album, in this order.
#include "player_service.h"

int main(int argc, char **argv)
{
    const svc::Config config = {APP_ID_SPOTIFY, "spotify_run", "./artwork", true};
    return svc::run_player_service(config,
                                   {
                                       {"Miro Vale", "Glass Garden", "Greenhouse", 201000},
                                       {"Kestrel Park", "Slow Orbit", "Night Shift", 264000},
                                       {"Miro Vale", "Tin Roof Rain", "Greenhouse", 176000},
                                       {"Juno Hart", "Last Ferry", "Crossings", 230000},
                                   },
                                   argc, argv);
}
