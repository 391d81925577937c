/* Transport commands and play-info queries to any player service, by its
 * application id; the AirPlay and Spotify controllers send theirs through
 * here. Each sends one player message through the communication manager and
 * returns what comm_mgr_send returns: 0, or a framework error code (such as
 * FW_ERR_NO_CLIENT when no service holds the id). */
#ifndef MEDIA_CTRL_H
#define MEDIA_CTRL_H

#include <stdint.h>

/* Sends the transport command ctrl (MEDIA_CTRL_*, its low byte) to app_id. */
int media_ctrl(uint8_t app_id, int ctrl);
/* The same as media_ctrl. */
int player_media_ctrl(uint8_t app_id, int ctrl);
/* Asks app_id for its play info (MEDIA_CTRL_PLAY_INFO). */
int media_play_check_info(uint8_t app_id);

#endif /* MEDIA_CTRL_H */
