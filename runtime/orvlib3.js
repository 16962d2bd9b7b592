var orvLibNo=3;
//@include orvcore.js
