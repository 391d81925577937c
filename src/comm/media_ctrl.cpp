#include "media_ctrl.h"

#include "comm_mgr_lvgl.h"
#include "player_msg.h"

int media_ctrl(uint8_t app_id, int ctrl)
{
    uint8_t msg[PLAYER_MSG_LEN];
    player_msg_build(msg, ctrl);
    return comm_mgr_send(app_id, app_id, PLAYER_MSG, msg, sizeof(msg));
}

int player_media_ctrl(uint8_t app_id, int ctrl)
{
    return media_ctrl(app_id, ctrl);
}

int media_play_check_info(uint8_t app_id)
{
    return media_ctrl(app_id, MEDIA_CTRL_PLAY_INFO);
}
